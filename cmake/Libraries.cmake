# What every library of the project has in common.

include(GNUInstallDirs)

if(PROJECT_IS_TOP_LEVEL AND NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "The type of the build" FORCE)
endif()

set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
add_compile_options(-Wall -Wextra -Wpedantic)

# vnmulticore_add_library(<target> <alias> <source>...)
# The shared library lib<target>.so, which others link as vnmulticore::<alias>. It is installed
# with the headers of its folder, except those that only the data model's own sources include.
function(vnmulticore_add_library target alias)
  add_library(${target} SHARED ${ARGN})
  add_library(vnmulticore::${alias} ALIAS ${target})
  set_target_properties(${target} PROPERTIES
    EXPORT_NAME ${alias}
    INSTALL_RPATH "$ORIGIN"
    VERIFY_INTERFACE_HEADER_SETS ON
    VISIBILITY_INLINES_HIDDEN ON)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_link_libraries(${target} PUBLIC Boost::headers Threads::Threads)
  # Calls within one library are direct and can be inlined; calls into another skip a jump.
  target_compile_options(${target} PRIVATE -fno-semantic-interposition -fno-plt)
  target_link_options(${target} PRIVATE LINKER:-Bsymbolic-functions)

  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.hpp)
  list(FILTER headers EXCLUDE REGEX "^(binding/|model/definitions|metamodel/(enum_serializers|factories))")
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR}/src FILES ${headers})
  # A root of their own keeps the name "platform" out of the system's include path.
  install(TARGETS ${target} EXPORT vnmulticore
          FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vnmulticore)
endfunction()
