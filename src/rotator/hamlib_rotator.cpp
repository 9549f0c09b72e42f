// The one file that sees Hamlib. Its debug output is switched off before the first call, so
// nothing of it reaches standard error; its errors come back as its own short messages.
#include <hamlib/rotator.h>

#include <algorithm>
#include <string_view>

#include "rotator/rotator.h"

namespace orveltan {
namespace {

// Puts Hamlib's C calls behind the Rotator interface, so callers get bools, null pointers and
// messages instead of Hamlib's codes. OpenRotator works in a fixed order: silence the library,
// create a handle for the model, configure it, open the device. Only a handle that passes every
// step goes to a HamlibRotator, which from then on owns it. RotatorModels needs no handle: it
// loads the backends and collects their entries through a callback.
void QuietHamlib() {
  // A local static is initialised on the first call only, so both entry points can call this
  // freely.
  static const bool quiet = [] {
    rig_set_debug(RIG_DEBUG_NONE);
    return true;
  }();
  (void)quiet;
}

// Hamlib's message for an error code, without its line end.
std::string HamlibError(int code) {
  std::string text = rigerror2(code);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// The views are copied into strings because Hamlib's C functions need terminated text.
bool SetConf(ROT* rot, std::string_view name, std::string_view value, std::string& error) {
  const std::string key(name), text(value);
  const token_t token = rot_token_lookup(rot, key.c_str());
  // An unknown name is turned into an error code, so it is reported in the same way as a refused
  // value.
  const int code = token == RIG_CONF_END ? -RIG_EINVAL : rot_set_conf(rot, token, text.c_str());
  if (code == RIG_OK) return true;
  error = "the rotator's setting " + key + "=" + text + ": " + HamlibError(code);
  return false;
}

// "name=value,name=value", each given to Hamlib.
bool SetExtraConf(ROT* rot, std::string_view extra, std::string& error) {
  while (!extra.empty()) {
    const std::string_view item = extra.substr(0, extra.find(','));
    // The split is at the first equals sign, so a value may itself contain one.
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
      error = "the rotator's setting \"" + std::string(item) + "\" is not name=value";
      return false;
    }
    if (!SetConf(rot, item.substr(0, equals), item.substr(equals + 1), error)) return false;
    // The last item has no comma after it, hence the minimum: "a=1,b=2" loses 4 characters, then
    // the 3 that are left.
    extra.remove_prefix(std::min(extra.size(), item.size() + 1));
  }
  return true;
}

class HamlibRotator final : public Rotator {
 public:
  explicit HamlibRotator(ROT* rot) : rot_(rot) {}
  ~HamlibRotator() override {
    // Closing comes first, since cleanup releases the handle.
    rot_close(rot_);
    rot_cleanup(rot_);
  }
  HamlibRotator(const HamlibRotator&) = delete;
  HamlibRotator& operator=(const HamlibRotator&) = delete;

  RotatorRange Range() const override {
    const rot_state& state = rot_->state;
    return {state.min_az, state.max_az, state.min_el, state.max_el};
  }
  bool SetPosition(RotatorPosition target, std::string& error) override {
    return Check(
        rot_set_position(rot_, static_cast<azimuth_t>(target.azimuth), static_cast<elevation_t>(target.elevation)),
        error);
  }
  bool GetPosition(RotatorPosition& position, std::string& error) override {
    azimuth_t azimuth = 0;
    elevation_t elevation = 0;
    // Read into locals, so a failed reading leaves the caller's position unchanged.
    if (!Check(rot_get_position(rot_, &azimuth, &elevation), error)) return false;
    position = {azimuth, elevation};
    return true;
  }
  bool Stop(std::string& error) override { return Check(rot_stop(rot_), error); }

 private:
  static bool Check(int code, std::string& error) {
    if (code == RIG_OK) return true;
    error = HamlibError(code);
    return false;
  }
  ROT* rot_;
};

int AddModel(const rot_caps* caps, rig_ptr_t data) {
  // The data pointer is the vector RotatorModels passes in. Null names become empty, as a
  // std::string cannot be built from null.
  static_cast<std::vector<RotatorModel>*>(data)->push_back(
      {caps->rot_model, caps->mfg_name ? caps->mfg_name : "", caps->model_name ? caps->model_name : ""});
  return 1;  // go on
}

}  // namespace

std::unique_ptr<Rotator> OpenRotator(const RotatorSettings& settings, std::string& error) {
  QuietHamlib();
  ROT* rot = rot_init(settings.model);
  if (!rot) {
    error = "Hamlib knows no rotator model " + std::to_string(settings.model) + " (see --list-models)";
    return nullptr;
  }
  // The chain stops at the first refused setting, whose message stays in error. The extra settings
  // come last, after the timeout and retry set here.
  const bool set = (settings.device.empty() || SetConf(rot, "rot_pathname", settings.device, error)) &&
                   SetConf(rot, "timeout", std::to_string(RotatorTimeoutMs), error) &&
                   SetConf(rot, "retry", "0", error) && SetExtraConf(rot, settings.extra, error);
  const int code = set ? rot_open(rot) : RIG_OK;
  if (!set || code != RIG_OK) {
    if (set) error = HamlibError(code);
    // The handle never opened, so it is released without a close.
    rot_cleanup(rot);
    return nullptr;
  }
  return std::make_unique<HamlibRotator>(rot);
}

std::vector<RotatorModel> RotatorModels() {
  QuietHamlib();
  rot_load_all_backends();
  std::vector<RotatorModel> models;
  rot_list_foreach(AddModel, &models);
  std::sort(models.begin(), models.end(),
            [](const RotatorModel& a, const RotatorModel& b) { return a.number < b.number; });
  return models;
}

}  // namespace orveltan
