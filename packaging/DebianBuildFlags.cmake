# Debian's build flags, for a build that must be the packages' own: what
# `dpkg-buildflags` gives with every hardening feature switched on
# (DEB_BUILD_MAINT_OPTIONS=hardening=+all, as debian/rules asks), which a
# Debian package build passes in CPPFLAGS, CXXFLAGS and LDFLAGS:
#   -fstack-protector-strong          a canary in every function with an array
#                                     or an address-taken local
#   -D_FORTIFY_SOURCE=2               checked copies and reads where the
#                                     compiler knows the buffer's size
#   -Wl,-z,relro -Wl,-z,now           every relocation bound at start, then made
#                                     read-only
#   -Wformat -Werror=format-security  no printf whose format comes from outside
#   -ffile-prefix-map=SOURCE=.        no source folder's path in the binaries
# They go before the build type's flags, as an environment's CXXFLAGS would, so
# the build type keeps deciding the optimisation level.
#
# Position-independent executables come from Debian's compiler itself, which
# makes them by default; the flags must not ask for them again. CMake's
# POSITION_INDEPENDENT_CODE would put -fPIE on the link line, and with
# link-time optimisation that makes the whole window program's code PIE at
# link time, although every object of it was compiled -fPIC as Qt demands:
# the linker then copies Qt's data that the program refers to (such as
# QWidget::staticMetaObject) into the program, while Debian's Qt, which binds
# its own references when it is linked, goes on using its own copies, and the
# window crashes inside QApplication's constructor.
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE debian_${kind}
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

message(STATUS "Debian build flags: ${debian_CPPFLAGS} ${debian_CXXFLAGS} ${debian_LDFLAGS}")
string(APPEND CMAKE_CXX_FLAGS " ${debian_CPPFLAGS} ${debian_CXXFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${debian_LDFLAGS}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${debian_LDFLAGS}")
