# The Almanook plug-in SDK as an outside project finds it:
#     find_package(AlmanookSDK REQUIRED)
#     target_link_libraries(memo PRIVATE Almanook::SDK)
# Targets (for the architecture being built, from lib/<arch>/):
#   Almanook::SDK         the tool object, its thread and the helpers; carries
#                         every library it needs and the static runtime link
#   Almanook::KestroCtrl  the control library (KestroCtrl.dll)
#   Almanook::Rummage     the file search library (Rummage.dll)
# Variables: AlmanookSDK_ARCH, AlmanookSDK_ROOT, AlmanookSDK_RUNTIME_DIR (the
# folder with KestroCtrl.dll, Rummage.dll and almanook-toolrun.exe) and
# AlmanookSDK_TOOLRUN.
get_filename_component(AlmanookSDK_ROOT "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(AlmanookSDK_ARCH x86_64)
elseif(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(AlmanookSDK_ARCH i686)
else()
  set(AlmanookSDK_FOUND FALSE)
  set(AlmanookSDK_NOT_FOUND_MESSAGE "enable a C or C++ compiler before find_package(AlmanookSDK)")
  return()
endif()
if(NOT WIN32)
  set(AlmanookSDK_FOUND FALSE)
  set(AlmanookSDK_NOT_FOUND_MESSAGE "Almanook plug-ins are Windows libraries: build with one of the SDK's toolchain files")
  return()
endif()

set(_almanook_lib "${AlmanookSDK_ROOT}/lib/${AlmanookSDK_ARCH}")
set(AlmanookSDK_RUNTIME_DIR "${AlmanookSDK_ROOT}/bin/${AlmanookSDK_ARCH}")
set(AlmanookSDK_TOOLRUN "${AlmanookSDK_RUNTIME_DIR}/almanook-toolrun.exe")
foreach(_almanook_file libalmanook_sdk.a libalmanook_platform.a KestroCtrl.dll.a Rummage.dll.a)
  if(NOT EXISTS "${_almanook_lib}/${_almanook_file}")
    set(AlmanookSDK_FOUND FALSE)
    set(AlmanookSDK_NOT_FOUND_MESSAGE
        "this SDK has no ${AlmanookSDK_ARCH} libraries (${_almanook_lib}/${_almanook_file} is missing)")
    return()
  endif()
endforeach()

# The compiler the libraries of this architecture were built with.
include("${CMAKE_CURRENT_LIST_DIR}/AlmanookSDKCompiler-${AlmanookSDK_ARCH}.cmake" OPTIONAL)
if(AlmanookSDK_GCC_VERSION AND CMAKE_CXX_COMPILER_VERSION)
  string(REGEX MATCH "^[0-9]+" _almanook_sdk_major "${AlmanookSDK_GCC_VERSION}")
  string(REGEX MATCH "^[0-9]+" _almanook_your_major "${CMAKE_CXX_COMPILER_VERSION}")
  if(NOT _almanook_sdk_major STREQUAL _almanook_your_major)
    message(WARNING "The Almanook SDK's ${AlmanookSDK_ARCH} libraries were built with GCC ${AlmanookSDK_GCC_VERSION}; "
                    "this build uses ${CMAKE_CXX_COMPILER_VERSION}. Use the same major version.")
  endif()
endif()

if(NOT TARGET Almanook::SDK)
  add_library(Almanook::Platform STATIC IMPORTED)
  set_target_properties(Almanook::Platform PROPERTIES
    IMPORTED_LOCATION "${_almanook_lib}/libalmanook_platform.a"
    INTERFACE_INCLUDE_DIRECTORIES "${AlmanookSDK_ROOT}/include"
    INTERFACE_LINK_LIBRARIES "user32;gdi32;comctl32;kernel32;bcrypt")

  add_library(Almanook::SDK STATIC IMPORTED)
  set_target_properties(Almanook::SDK PROPERTIES
    IMPORTED_LOCATION "${_almanook_lib}/libalmanook_sdk.a"
    INTERFACE_INCLUDE_DIRECTORIES "${AlmanookSDK_ROOT}/include"
    INTERFACE_COMPILE_FEATURES cxx_std_20
    INTERFACE_LINK_LIBRARIES "Almanook::Platform;user32;gdi32;comctl32;kernel32"
    # The runtime goes into the plug-in, so nothing has to sit beside it.
    INTERFACE_LINK_OPTIONS "-static;-static-libgcc;-static-libstdc++")

  add_library(Almanook::KestroCtrl SHARED IMPORTED)
  set_target_properties(Almanook::KestroCtrl PROPERTIES
    IMPORTED_IMPLIB "${_almanook_lib}/KestroCtrl.dll.a"
    IMPORTED_LOCATION "${AlmanookSDK_RUNTIME_DIR}/KestroCtrl.dll"
    INTERFACE_INCLUDE_DIRECTORIES "${AlmanookSDK_ROOT}/include"
    INTERFACE_LINK_LIBRARIES "user32;gdi32;kernel32")

  add_library(Almanook::Rummage SHARED IMPORTED)
  set_target_properties(Almanook::Rummage PROPERTIES
    IMPORTED_IMPLIB "${_almanook_lib}/Rummage.dll.a"
    IMPORTED_LOCATION "${AlmanookSDK_RUNTIME_DIR}/Rummage.dll"
    INTERFACE_INCLUDE_DIRECTORIES "${AlmanookSDK_ROOT}/include"
    INTERFACE_LINK_LIBRARIES "Almanook::Platform")
endif()
unset(_almanook_lib)
unset(_almanook_file)
set(AlmanookSDK_FOUND TRUE)
