# The Debian package, made by `cpack -G DEB` in a build folder of the program (scripts/package.sh),
# and the files a desktop and a packaged system expect beside the program: the AppStream
# metainfo, the man pages, the copyright and the changelog.
# Who publishes the package: set at configure time (-DDISCARIUM_MAINTAINER=...) by whoever builds it
# for others; the defaults are this project's own placeholders.
set(DISCARIUM_MAKER Velmora CACHE STRING "Publisher named in the package's copyright and metainfo")
set(DISCARIUM_MAINTAINER "Velmora <discarium@velmora.example>" CACHE STRING "Package maintainer (name <address>)")
set(DISCARIUM_HOMEPAGE https://discarium.example/discarium/ CACHE STRING "Home page named by the package")
set(DISCARIUM_APPSTREAM_ID io.github.velmora.discarium CACHE STRING "AppStream component id (reverse domain)")
# The day this version came out: the metainfo's release, the man pages' date, the changelog's entry.
set(DISCARIUM_RELEASE_DATE 2026-12-16)

execute_process(COMMAND date -u -R -d ${DISCARIUM_RELEASE_DATE}
  OUTPUT_VARIABLE DISCARIUM_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(packaging_dir ${CMAKE_BINARY_DIR}/packaging)
set(DISCARIUM_METAINFO ${packaging_dir}/${DISCARIUM_APPSTREAM_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/discarium.metainfo.xml.in ${DISCARIUM_METAINFO} @ONLY)

# Debian keeps man pages and changelogs compressed, without a name or time stamp inside, so that
# two builds of one version give the same bytes. The page itself stays: the next build depends on it.
find_program(DISCARIUM_GZIP gzip REQUIRED)
set(packaging_compressed)
foreach(page discarium.1 discarium.it.1 changelog)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/${page}.in ${packaging_dir}/${page} @ONLY)
  add_custom_command(
    OUTPUT ${packaging_dir}/${page}.gz
    COMMAND ${DISCARIUM_GZIP} -9nkf ${packaging_dir}/${page}
    DEPENDS ${packaging_dir}/${page}
    COMMENT "Compressing ${page}")
  list(APPEND packaging_compressed ${packaging_dir}/${page}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${packaging_compressed})
# Building the program alone, then installing it, installs these too.
add_dependencies(discarium packaging_files)

install(FILES ${DISCARIUM_METAINFO} DESTINATION share/metainfo)
install(FILES ${packaging_dir}/discarium.1.gz DESTINATION share/man/man1)
install(FILES ${packaging_dir}/discarium.it.1.gz DESTINATION share/man/it/man1 RENAME discarium.1.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${packaging_dir}/changelog.gz DESTINATION share/doc/discarium)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME discarium)
set(CPACK_PACKAGE_VENDOR ${DISCARIUM_MAKER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# The launcher is written at install time with the program's final path: installing under
# DESTDIR keeps CMAKE_INSTALL_PREFIX at /usr instead of the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DISCARIUM_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DISCARIUM_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "catalogue of a personal collection of CDs and DVDs
Discarium keeps the catalogue of a collection of CDs and DVDs: titles with
their type, number of discs, marker, numbering, rating, notes and cover. It
searches, records the discs lent to friends, exports the catalogue to a web
page, text or CSV, and makes backups.
.
Each user's catalogue is kept in their own data folder; removing the package
leaves it in place.")
include(CPack)
