# vq_soname_of(OUT TARGET): "libNAME.so.MAJOR" of a found shared library, the name that code
# opening the library on first use (platform::SharedLibrary) passes to dlopen. Taken from the
# file the link name resolves to, so it follows the library that was found.
function(vq_soname_of out target)
    get_target_property(_file ${target} IMPORTED_LOCATION)
    get_filename_component(_real "${_file}" REALPATH)
    get_filename_component(_name "${_real}" NAME)
    if(NOT _name MATCHES "^(lib.+\\.so\\.[0-9]+)(\\.[0-9]+)*$")
        message(FATAL_ERROR "Cannot tell the soname of ${target} from \"${_real}\": "
            "a shared library named libNAME.so.MAJOR[.MINOR...] is needed, as it is opened by that name at run time.")
    endif()
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
