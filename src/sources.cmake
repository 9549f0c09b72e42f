# The program's source files, one list per layer, each file by name (paths relative to src/). A new
# file goes into the list of its layer. The build (CMakeLists.txt) and the fuzzer's own build
# (tests/fuzz/CMakeLists.txt) both take their sources from here.

# Everything that computes and draws into the screen model; no curses.
set(ORVELTAN_CORE_SOURCES
  app/main_menu.cpp
  app/program.cpp
  app/title_screen.cpp
  cli/batch.cpp
  cli/bearing.cpp
  cli/call.cpp
  cli/check.cpp
  cli/cli.cpp
  cli/command.cpp
  cli/data_location.cpp
  cli/find.cpp
  cli/locate.cpp
  cli/map_command.cpp
  cli/output.cpp
  cli/point_text.cpp
  cli/rotate.cpp
  cli/stop_signals.cpp
  cli/wave.cpp
  console/console.cpp
  console/cp437.cpp
  console/key_map.cpp
  console/number_text.cpp
  console/numeric_entry.cpp
  console/prompts.cpp
  console/screen.cpp
  console/terminal_view.cpp
  geo/destination.cpp
  geo/ellipsoid.cpp
  geo/great_circle.cpp
  geo/inverse_trig.cpp
  geo/maidenhead.cpp
  geo/units.cpp
  geo/wave_angle.cpp
  locations/coordinate_source.cpp
  locations/coordinate_text.cpp
  locations/country_file.cpp
  locations/byte_source.cpp
  locations/data_paths.cpp
  locations/line_reader.cpp
  locations/location_file.cpp
  locations/location_search.cpp
  locations/match_list.cpp
  map/land_file.cpp
  map/map_svg.cpp
  map/projection.cpp
  map/rim_clip.cpp
  screens/bearing_distance_screen.cpp
  screens/locate_screen.cpp
  screens/screen_support.cpp
  screens/wave_angle_screen.cpp
)

# The rotator: Hamlib behind one header (hamlib_rotator.cpp is the only file that includes it).
set(ORVELTAN_ROTATOR_SOURCES
  rotator/hamlib_rotator.cpp
  rotator/turn.cpp
)

# The terminal face: the only files that include curses.
set(ORVELTAN_TERMINAL_SOURCES
  console/terminal.cpp
  console/terminal_glyphs.cpp
  console/terminal_restore.cpp
)

# The program's entry.
set(ORVELTAN_PROGRAM_SOURCES
  app/main.cpp
)

foreach(layer CORE ROTATOR TERMINAL PROGRAM)
  list(TRANSFORM ORVELTAN_${layer}_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
endforeach()
