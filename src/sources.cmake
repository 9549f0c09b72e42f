# The program's source files, one list per layer, each file by name (paths relative to src/). A new
# file goes into the list of its layer. The build (CMakeLists.txt, one library per layer) and the
# fuzzer's own build (tests/fuzz/CMakeLists.txt) both take their sources from here.

# Pure arithmetic: the sphere, the ellipsoid, Maidenhead, the unit table. Builds on nothing of ours.
set(ORVELTAN_GEO_SOURCES
  geo/destination.cpp
  geo/ellipsoid.cpp
  geo/great_circle.cpp
  geo/inverse_trig.cpp
  geo/maidenhead.cpp
  geo/sun.cpp
  geo/sun_windows.cpp
  geo/units.cpp
  geo/wave_angle.cpp
)

# Pure text: number formats, code page 437, coordinate text, ASCII helpers.
set(ORVELTAN_TEXT_SOURCES
  text/coordinate_text.cpp
  text/cp437.cpp
  text/number_text.cpp
  text/utf8.cpp
)

# The screen model, keys and line input, prompts; no curses.
set(ORVELTAN_CONSOLE_SOURCES
  console/console.cpp
  console/key_map.cpp
  console/numeric_entry.cpp
  console/prompts.cpp
  console/screen.cpp
  console/terminal_view.cpp
)

# The location file and its dialogues, the country file, the data files.
set(ORVELTAN_LOCATIONS_SOURCES
  locations/byte_source.cpp
  locations/call_book.cpp
  locations/call_placement.cpp
  locations/coordinate_source.cpp
  locations/coordinate_text.cpp
  locations/country_file.cpp
  locations/data_files.cpp
  locations/data_paths.cpp
  locations/line_reader.cpp
  locations/location_file.cpp
  locations/location_search.cpp
  locations/match_list.cpp
  locations/output_file.cpp
)

# The installed data folder, the data file search's last place: not part of the locations layer,
# so the program links the folder it is installed with and the tests a folder of their own.
set(ORVELTAN_INSTALLED_FOLDER_SOURCES
  locations/installed_data_folder.cpp
)

# Log readers and writers: ADIF, Cabrillo, EDI, CSV.
set(ORVELTAN_LOGS_SOURCES
  logs/log_fields.cpp
  logs/log_reader.cpp
)

# The map picture; no console.
set(ORVELTAN_MAP_SOURCES
  map/label_place.cpp
  map/land_file.cpp
  map/map_page.cpp
  map/map_render.cpp
  map/map_svg.cpp
  map/night_shade.cpp
  map/projection.cpp
  map/rim_clip.cpp
  map/text_width.cpp
)

# The three calculation screens.
set(ORVELTAN_SCREENS_SOURCES
  screens/bearing_distance_screen.cpp
  screens/locate_screen.cpp
  screens/screen_support.cpp
  screens/wave_angle_screen.cpp
)

# The command line: subcommands, point texts, rows, batch use.
set(ORVELTAN_CLI_SOURCES
  cli/batch.cpp
  cli/bearing.cpp
  cli/call.cpp
  cli/check.cpp
  cli/cli.cpp
  cli/cases.cpp
  cli/command.cpp
  cli/command_table.cpp
  cli/data.cpp
  cli/find.cpp
  cli/locate.cpp
  cli/log_command.cpp
  cli/log_places.cpp
  cli/log_summary.cpp
  cli/map_command.cpp
  cli/output.cpp
  cli/paths.cpp
  cli/point_text.cpp
  cli/rotate.cpp
  cli/stop_signals.cpp
  cli/sun.cpp
  cli/sun_time.cpp
  cli/wave.cpp
)

# The interactive program: title, menu, main loop.
set(ORVELTAN_APP_SOURCES
  app/main_menu.cpp
  app/program.cpp
  app/title_screen.cpp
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

set(ORVELTAN_LAYERS GEO TEXT CONSOLE LOCATIONS INSTALLED_FOLDER LOGS MAP ROTATOR SCREENS CLI APP TERMINAL PROGRAM)
foreach(layer ${ORVELTAN_LAYERS})
  list(TRANSFORM ORVELTAN_${layer}_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
endforeach()
# Everything but the terminal face and the entry (the fuzzer builds it in one piece).
set(ORVELTAN_CORE_SOURCES ${ORVELTAN_GEO_SOURCES} ${ORVELTAN_TEXT_SOURCES} ${ORVELTAN_CONSOLE_SOURCES}
  ${ORVELTAN_LOCATIONS_SOURCES} ${ORVELTAN_LOGS_SOURCES} ${ORVELTAN_MAP_SOURCES} ${ORVELTAN_SCREENS_SOURCES} ${ORVELTAN_CLI_SOURCES}
  ${ORVELTAN_APP_SOURCES} ${ORVELTAN_ROTATOR_SOURCES})
