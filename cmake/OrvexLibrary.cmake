include(${CMAKE_CURRENT_LIST_DIR}/BatchExclusions.cmake)

# Libraries and test programs compile their sources in batches of 16 (one translation unit
# each), which parses the shared headers once per batch instead of once per file.
option(ORVEX_BATCH_BUILD "Compile each library's and test program's sources in batches" ON)
function(orvex_compile_in_batches target)
    if(NOT ORVEX_BATCH_BUILD)
        return()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    foreach(source ${sources})
        if(NOT IS_ABSOLUTE ${source})
            set(source ${folder}/${source})
        endif()
        file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
        if(relative IN_LIST ORVEX_BATCH_EXCLUDED)
            set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endforeach()
endfunction()

# One static library per folder: every .cpp below the folder except its Tests/ and the
# folders below it that are libraries of their own (they hold a CMakeLists.txt), and the files
# named after EXCLUDE (relative to the folder).
function(orvex_add_library name folder)
    cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${CMAKE_SOURCE_DIR}/${folder}/*.cpp" "${CMAKE_SOURCE_DIR}/${folder}/*.c")
    # Tests/ folders inside the library's own folder (the folder itself may lie anywhere).
    string(LENGTH "${CMAKE_SOURCE_DIR}/${folder}/" prefixLength)
    set(kept "")
    foreach(source ${sources})
        string(SUBSTRING "${source}" ${prefixLength} -1 relative)
        if(NOT relative MATCHES "(^|/)Tests/")
            list(APPEND kept ${source})
        endif()
    endforeach()
    set(sources ${kept})
    # A subfolder with its own CMakeLists.txt is a library of its own (a back end inside its
    # device folder, say) and is left to it.
    file(GLOB_RECURSE nestedLibraries CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*/CMakeLists.txt")
    foreach(nested ${nestedLibraries})
        get_filename_component(nestedFolder ${nested} DIRECTORY)
        list(FILTER sources EXCLUDE REGEX "^${nestedFolder}/")
    endforeach()
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/${folder}/${excluded}")
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    orvex_compile_in_batches(${name})
    # The layer check reads every library and the folder it stands for.
    set_property(GLOBAL APPEND PROPERTY ORVEX_LIBRARIES ${name})
    set_target_properties(${name} PROPERTIES ORVEX_FOLDER ${folder})
endfunction()

# One GoogleTest executable per library, from <folder>/Tests/, labelled with the folder name.
function(orvex_add_tests name folder)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/Tests/*.cpp")
    if(NOT sources)
        return()
    endif()
    get_filename_component(label ${folder} NAME)
    add_executable(${name}Tests ${sources})
    target_link_libraries(${name}Tests PRIVATE ${name} TestSupport GTest::gtest ${ARG_LINKS})
    orvex_compile_as_test_program(${name}Tests)
    set_property(GLOBAL APPEND PROPERTY ORVEX_TEST_EXECUTABLES ${name}Tests)
    set_target_properties(${name}Tests PROPERTIES ORVEX_TESTED_LIBRARY ${name})
    orvex_discover_test_suites(${name}Tests LABELS ${label} TIMEOUT 300)
endfunction()

# How every GoogleTest program compiles: in batches, and in the sanitized build unoptimised (most
# of that build is test code, which then compiles in about half the time, while the libraries
# under test keep their optimisation). The test framework's header and the standard headers
# nearly every test file reads are parsed once per program.
# A program whose files were written to be compiled one by one (their file-local names repeat)
# says ONE_BY_ONE.
function(orvex_compile_as_test_program target)
    cmake_parse_arguments(ARG "ONE_BY_ONE" "" "" ${ARGN})
    if(NOT ARG_ONE_BY_ONE)
        orvex_compile_in_batches(${target})
    endif()
    if(ORVEX_SANITIZE)
        target_compile_options(${target} PRIVATE -O0)
    endif()
    # clang stamps a precompiled header with its inputs' times, so a fresh clone's header would
    # differ and no object using it would come from the cache.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
    target_precompile_headers(${target} PRIVATE
        <gtest/gtest.h> <algorithm> <atomic> <cmath> <cstring> <functional> <map> <memory> <string>
        <thread> <vector>)
endfunction()

# Links a shared library even when nothing names its symbols (they are looked up at run time).
set(CMAKE_LINK_LIBRARY_USING_NO_AS_NEEDED "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_NO_AS_NEEDED_SUPPORTED TRUE)
