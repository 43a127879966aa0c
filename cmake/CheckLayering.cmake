cmake_minimum_required(VERSION 3.20)
# Fails when a lower layer includes a higher one: platform sees neither toolkit nor game, toolkit
# never sees game, and inside the toolkit foundation < interface < motion. The one include that
# runs upwards by design is the selection indicator's use of the follower interface, through
# which it snaps its follower. Game code uses the network library only through its public face,
# platform/net/client: the wire format, transports and service core are its internals.
set(rules
  "platform:toolkit/|game/"
  "toolkit:game/"
  "toolkit/foundation:toolkit/interface/|toolkit/motion/"
  "toolkit/interface:toolkit/motion/"
  "game:platform/net/wire/|platform/net/service/|platform/net/transport/")
set(allowed "toolkit/interface/ui/selection_indicator.h:toolkit/motion/follow/orvan_move.h")
set(failures "")
foreach(rule ${rules})
  string(REPLACE ":" ";" parts "${rule}")
  list(GET parts 0 layer)
  list(GET parts 1 forbidden)
  file(GLOB_RECURSE files "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(f ${files})
    file(RELATIVE_PATH relative "${ROOT}" "${f}")
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})")
    foreach(line ${lines})
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" target "${line}")
      if(NOT "${relative}:${target}" IN_LIST allowed)
        list(APPEND failures "${relative}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  string(REPLACE ";" "\n" msg "${failures}")
  message(FATAL_ERROR "layering violations:\n${msg}")
endif()
message(STATUS "layering: ok")
