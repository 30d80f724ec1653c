# What find_package(vnmulticore) finds after an installation.

include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/vnmulticore)
set(version_file ${PROJECT_BINARY_DIR}/vnmulticoreConfigVersion.cmake)

write_basic_package_version_file(${version_file} COMPATIBILITY SameMajorVersion)
install(EXPORT vnmulticore NAMESPACE vnmulticore:: FILE vnmulticoreTargets.cmake
        DESTINATION ${package_dir})
install(FILES cmake/vnmulticoreConfig.cmake ${version_file} DESTINATION ${package_dir})
