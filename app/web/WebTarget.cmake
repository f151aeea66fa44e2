# The browser version, in the build folder's web/ subfolder as a static host serves it (written by
# make_site.py): the page, the game's files (index.js, index.wasm and index.data, the resources
# with the fonts cut down to what the game shows and the sounds packed, less the notes beside
# them) under names that carry the build's version, the service worker, the manifest, the icons,
# and the .gz and .br copies. The linker writes to web-link/.
set(web_out ${CMAKE_BINARY_DIR}/web)
set(web_link ${CMAKE_BINARY_DIR}/web-link)
set(web_icons ${CMAKE_BINARY_DIR}/web-icons)
set(web_resources ${CMAKE_BINARY_DIR}/web-resources)
file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
add_custom_command(
  OUTPUT ${web_resources}/.staged
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_resources}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources ${web_resources}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${web_resources}/Sprites/README.md
  COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/subset_fonts.py ${CMAKE_SOURCE_DIR} ${web_resources}/Fonts
  COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/pack_sounds.py ${web_resources}
  COMMAND ${CMAKE_COMMAND} -E touch ${web_resources}/.staged
  DEPENDS ${resource_files} ${CMAKE_CURRENT_LIST_DIR}/subset_fonts.py ${CMAKE_CURRENT_LIST_DIR}/pack_sounds.py
  COMMENT "Staging the web resources")
add_custom_target(tintrove_web_resources DEPENDS ${web_resources}/.staged)

file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(tintrove ${CMAKE_SOURCE_DIR}/app/GameSession.cpp ${CMAKE_SOURCE_DIR}/app/AutoPlayer.cpp ${web_sources})
add_dependencies(tintrove tintrove_web_resources)
target_link_libraries(tintrove PRIVATE tintrove_game tintrove_platform tintrove_solver)
set_target_properties(tintrove PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${web_link})
set_property(TARGET tintrove APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/shell.html ${web_resources}/.staged)
target_link_options(tintrove PRIVATE
  -Oz # binaryen's size passes over the whole module (the code itself is compiled at -O3)
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMINIFY_HTML=0 # the packaged html minifier crashes
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -lidbfs.js
  # Helpers called from JavaScript: SDL's audio resumes the suspended audio on the first touch with
  # one; the page's settings come into the game's memory with another.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library_functions.json
  --shell-file ${CMAKE_CURRENT_LIST_DIR}/shell.html
  "SHELL:--preload-file ${web_resources}@/resources"
  "SHELL:--exclude-file ${web_resources}/.staged")

# The icons, drawn from the game's icon art by tools/appicons, built here to run under node.
add_executable(tintrove_app_icons ${CMAKE_SOURCE_DIR}/tools/appicons/main.cpp ${CMAKE_SOURCE_DIR}/tools/artcheck/SvgRaster.cpp)
target_include_directories(tintrove_app_icons PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(tintrove_app_icons PRIVATE PkgConfig::SDL2)
target_link_options(tintrove_app_icons PRIVATE -sSINGLE_FILE=1 -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
set_target_properties(tintrove_app_icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(app_icon ${CMAKE_SOURCE_DIR}/resources/Sprites/app_icon.svg)
add_custom_command(
  OUTPUT ${web_icons}/icon-512.png
  COMMAND node $<TARGET_FILE:tintrove_app_icons> ${app_icon} ${web_icons}
  DEPENDS tintrove_app_icons ${app_icon}
  COMMENT "Drawing the web app's icons")

add_custom_command(
  OUTPUT ${web_out}/index.html
  COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/make_site.py ${web_link} ${web_icons} ${web_out}
  DEPENDS tintrove ${web_icons}/icon-512.png ${CMAKE_CURRENT_LIST_DIR}/make_site.py
          ${CMAKE_CURRENT_LIST_DIR}/service_worker.js ${CMAKE_CURRENT_LIST_DIR}/manifest.webmanifest
  COMMENT "Writing the web app's folder")
add_custom_target(tintrove_web_site ALL DEPENDS ${web_out}/index.html)
