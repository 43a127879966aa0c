# Helpers shared by every module's CMakeLists.txt.

# zorp_module(NAME <target> SOURCES ... DEPS ...): one static library per module.
function(zorp_module)
  cmake_parse_arguments(M "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_library(${M_NAME} STATIC ${M_SOURCES})
  target_include_directories(${M_NAME} PUBLIC ${ZORP_ROOT})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
endfunction()

# zorp_glob_module(NAME <target> DEPS ...): a module made of every .cpp below the current folder.
function(zorp_glob_module)
  cmake_parse_arguments(M "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    zorp_module(NAME ${M_NAME} SOURCES ${sources} DEPS ${M_DEPS})
  else()
    add_library(${M_NAME} INTERFACE)
    target_include_directories(${M_NAME} INTERFACE ${ZORP_ROOT})
    target_link_libraries(${M_NAME} INTERFACE ${M_DEPS})
  endif()
endfunction()

# zorp_test(NAME <target> SOURCES ... DEPS ...): a GoogleTest executable registered with ctest.
function(zorp_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE ZORP_SOURCE_DIR="${ZORP_ROOT}")
  include(GoogleTest)
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
endfunction()

# zorp_glob_test(NAME <target> DEPS ...): a test executable of every *_test.cpp below the current folder.
function(zorp_glob_test)
  cmake_parse_arguments(T "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(sources)
    zorp_test(NAME ${T_NAME} SOURCES ${sources} DEPS ${T_DEPS})
  endif()
endfunction()

# Adds every direct sub-folder that has a CMakeLists.txt, so modules can land one at a time.
# Link order between sibling targets does not depend on the order they are added in.
macro(zorp_subdirectories)
  file(GLOB _zorp_children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _zorp_children)
  foreach(dir ${_zorp_children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()
