// Writing a file the program makes (the -o of a command), so that nothing is lost or replaced that
// was not ours: a device, a FIFO or a socket is written into as `>` would; a symbolic link is
// followed and the file it names replaced, the link kept; a regular file (or a new name) is written
// whole under a fresh mkstemp name in its own folder, flushed to disk and renamed over it, with the
// old file's permission bits. A failed write leaves the old file as it was and removes the
// temporary one, also when SIGINT, SIGTERM, SIGHUP or SIGQUIT comes during the write (the
// temporary one removed, the signal then takes its usual course) or the file size limit is reached.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orveltan {

// Where a producer puts its bytes: false once they could not be written (later calls write
// nothing and return false too).
using WriteBytes = std::function<bool(std::string_view bytes)>;
// Writes the file's contents through `write`; false to give the file up.
using ProduceBytes = std::function<bool(const WriteBytes& write)>;

// Writes the bytes `produce` writes to `path`. False, with `error` as "PATH: the system's reason",
// when it could not be written whole.
bool WriteOutputFile(const std::string& path, const ProduceBytes& produce, std::string& error);
// Writes `bytes` to `path`, as above.
bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace orveltan
