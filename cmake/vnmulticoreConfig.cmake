if(CMAKE_VERSION VERSION_LESS 3.23)
  set(vnmulticore_FOUND FALSE)
  set(vnmulticore_NOT_FOUND_MESSAGE "vnmulticore needs CMake 3.23 or later.")
  return()
endif()

include(CMakeFindDependencyMacro)
find_dependency(Boost 1.74 CONFIG)
find_dependency(Threads)

include(${CMAKE_CURRENT_LIST_DIR}/vnmulticoreTargets.cmake)
