# The Debian package: `cpack -G DEB` in a build folder (scripts/package.sh)
# makes greeting_<version>_<arch>.deb of everything cmake/Install.cmake and
# desktop/ install, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME greeting)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quenlow Systems")
set(CPACK_PACKAGE_CONTACT "Quenlow Systems <support@quenlow.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design and print folded greeting cards at home")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quenlow.example/")
# The long description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Quenlow Mirthel designs greeting cards, note cards and postcards of up to four
pages with text, shapes, lines, clip-art and photos, and prints them so that,
once the sheet is folded, every page lands in place and the right way up. It
exports cards as pictures, a web page or PDF, and ships greetings, verses,
clip-art and backgrounds.")
# The libraries the program and its PDF library link, as dpkg-shlibdeps finds
# them; then what it reads at run time without linking it: the fonts cards
# name (Arial and Arial Narrow map onto Liberation) and those the shipped
# templates' texts use, the spelling dictionary, the picture format plugins
# and the desktop hand-off for mail and help.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_PREFIX}/${GREETING_INSTALL_LIBDIR})
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-liberation, fonts-liberation2, fonts-comfortaa, fonts-dancingscript, fonts-ebgaramond, \
fonts-kaushanscript, fonts-leckerli-one, fonts-lobstertwo, hunspell-en-us, qt6-image-formats-plugins, \
xdg-utils")
# A sans-serif face for the windows' text: with the fonts above alone,
# fontconfig gives a fixed-width one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, qt6-wayland")

include(CPack)
