# The Debian package of the game, made by CPack from the install rules (scripts/package.sh configures
# a build tree for it and runs cpack). It holds the game only: the tools are for developers, who run
# them from a build tree, on the build's assets.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelvaro)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Quelvaro developers <developers@quelvaro.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pirate puzzle game of gold, columns and one fixed rule")
# The long description under the summary; CPack indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The player never steers the pirate: he walks by one fixed rule, and the
player changes his path by placing wooden columns and gold while the world
stands still, then presses GO. Keys open doors, sabers beat skeletons and
enemy pirates, gate buttons switch gates, totem buttons make totems shoot
arrows, and holes swallow whoever steps in. 61 levels in eight chapters lead
to eight treasures.")
# The libraries the program links come from dpkg-shlibdeps; SDL's OpenGL renderer also needs the GL
# and EGL libraries and Mesa's drivers at run time, which nothing it links depends on, and the label
# font is the system's.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgles2, libgl1-mesa-dri, fonts-comfortaa")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
