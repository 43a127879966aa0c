# The browser build (emcmake): the C libraries come from tools/web/build_deps.sh, built for
# WebAssembly from Debian's source packages into ZORP_WEB_PREFIX; nlohmann-json is header-only
# and taken from the same prefix.
set(ZORP_WEB_PREFIX "" CACHE PATH "Where tools/web/build_deps.sh installed the WebAssembly libraries")
list(APPEND CMAKE_PREFIX_PATH ${ZORP_WEB_PREFIX})
list(APPEND CMAKE_FIND_ROOT_PATH ${ZORP_WEB_PREFIX})

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${ZORP_WEB_PREFIX}/include)

# Only the libraries built here: emscripten's own SDL2 package file would fetch SDL from the net.
foreach(package SDL2 SDL2_image SDL2_ttf box2d freetype)
  set(${package}_DIR ${ZORP_WEB_PREFIX}/lib/cmake/${package} CACHE PATH "" FORCE)
endforeach()
find_package(SDL2 CONFIG REQUIRED)
# SDL2_image decodes PNG with its built-in stb decoder here, yet its package file still asks for
# libpng: an empty stand-in answers that.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
foreach(lib SDL2_image SDL2_ttf)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

# Exceptions carry failures through futures and parsers: the browser's own WebAssembly
# exceptions keep them cheap.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# No threads in the page: background work runs on the main thread (see RunAsync).
add_compile_options(-isystem ${CMAKE_CURRENT_LIST_DIR}/web/include)
add_library(Threads::Threads INTERFACE IMPORTED)
