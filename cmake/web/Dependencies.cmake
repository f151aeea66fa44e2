# The web build links the static libraries scripts/web-deps built under emcc, under the same target
# names the desktop build gets from its find_package calls.
set(TINTROVE_WEB_DEPS "" CACHE PATH "Prefix of the libraries built by scripts/web-deps")
if(NOT EXISTS "${TINTROVE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "TINTROVE_WEB_DEPS (${TINTROVE_WEB_DEPS}) has no libraries: build the web version with scripts/web")
endif()

function(tintrove_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(paths)
  foreach(name ${ARGN})
    list(APPEND paths ${TINTROVE_WEB_DEPS}/lib/lib${name}.a)
  endforeach()
  target_link_libraries(${target} INTERFACE ${paths})
  target_include_directories(${target} INTERFACE ${TINTROVE_WEB_DEPS}/include)
endfunction()

tintrove_web_library(SQLite::SQLite3 sqlite3)
tintrove_web_library(pugixml::pugixml pugixml)
tintrove_web_library(nlohmann_json::nlohmann_json)
tintrove_web_library(CLI11::CLI11)
tintrove_web_library(Threads::Threads) # no threads in the browser build
tintrove_web_library(PkgConfig::SDL2 SDL2_image SDL2_ttf SDL2_mixer SDL2 freetype)
target_include_directories(PkgConfig::SDL2 INTERFACE ${TINTROVE_WEB_DEPS}/include/SDL2)

# Exceptions are part of the game's error handling; the browser runs them natively.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# libc++ 13 has only the experimental coroutine header (see engine/routine/Coroutine.h), which
# clang 14 accepts with a deprecation note on every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
