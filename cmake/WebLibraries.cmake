# The libraries of the web build: built by web.sh for emscripten into HOLDOUT_WEB_PREFIX
# (static SDL2, freetype, SDL2_ttf, SDL2_mixer, Box2D; the header-only ones copied there),
# named here by the same targets the desktop build gets from find_package.
set(HOLDOUT_WEB_PREFIX "" CACHE PATH "Where web.sh installed the libraries built for the web")
if(NOT EXISTS "${HOLDOUT_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in '${HOLDOUT_WEB_PREFIX}': build with ./web.sh")
endif()
set(HOLDOUT_WEB_PACK "" CACHE PATH "Where web.sh laid out the data and fonts of the page (scripts/web_pack.py)")
if(NOT EXISTS "${HOLDOUT_WEB_PACK}/changed")
  message(FATAL_ERROR "No packed data in '${HOLDOUT_WEB_PACK}': build with ./web.sh")
endif()

function(holdout_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(lib IN LISTS ARGN)
    list(APPEND libs "${HOLDOUT_WEB_PREFIX}/lib/${lib}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${HOLDOUT_WEB_PREFIX}/include;${HOLDOUT_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

holdout_web_library(nlohmann_json::nlohmann_json)
holdout_web_library(CLI11::CLI11)
holdout_web_library(fmt::fmt)
set_property(TARGET fmt::fmt PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
holdout_web_library(spdlog::spdlog)
set_property(TARGET spdlog::spdlog PROPERTY INTERFACE_LINK_LIBRARIES fmt::fmt)
holdout_web_library(box2d::box2d libbox2d.a)
holdout_web_library(SDL2::SDL2 libSDL2.a)
holdout_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a libfreetype.a libSDL2.a)
holdout_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a libSDL2.a)
# No picture files are read or written in the browser: Offscreen.cpp saves BMP there.
add_library(SDL2_image::SDL2_image INTERFACE IMPORTED GLOBAL)
