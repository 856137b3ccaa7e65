# One function per kind of target. Flags, warnings, output folders and test registration live
# only here; a component's CMakeLists is one call.

set(ZPV_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(ZPV_LIB_DIR ${CMAKE_BINARY_DIR}/lib)
set(ZPV_MODULE_DIR ${CMAKE_BINARY_DIR}/lib/modules)
set(ZPV_TEST_MODULE_DIR ${CMAKE_BINARY_DIR}/lib/testmodules)
set(ZPV_TEST_HOME ${CMAKE_BINARY_DIR}/testhome)

function(_zpv_common target deliverable)
    string(TOUPPER "${deliverable}" upper)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(ZPV_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    target_compile_definitions(${target} PRIVATE
        ZPV_BUILD_${upper}
        ZPV_DELIVERABLE="${upper}"
        QT_NO_KEYWORDS
        QT_USE_QSTRINGBUILDER)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        BUILD_WITH_INSTALL_RPATH ON)
endfunction()

function(_zpv_parse prefix)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "${_zpv_options}" "${_zpv_one}" "${_zpv_multi}")
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "Unknown arguments: ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    foreach(key IN LISTS _zpv_options _zpv_one _zpv_multi)
        set(${prefix}_${key} "${ARG_${key}}" PARENT_SCOPE)
    endforeach()
endfunction()

# zpv_add_library(name SOURCES ... [DEPENDS ...] [PUBLIC_DEPENDS ...] [DEFINES ...])
# A shared library in lib/ (platform, platformgui, arkon, postgresql, modina, modina2, ...).
function(zpv_add_library name)
    set(_zpv_options STATIC)
    set(_zpv_one "")
    set(_zpv_multi SOURCES DEPENDS PUBLIC_DEPENDS DEFINES)
    _zpv_parse(L ${ARGN})
    if(L_STATIC)
        add_library(${name} STATIC ${L_SOURCES})
        set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    else()
        add_library(${name} SHARED ${L_SOURCES})
    endif()
    _zpv_common(${name} ${name})
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${L_DEPENDS} PUBLIC ${L_PUBLIC_DEPENDS})
    target_compile_definitions(${name} PRIVATE ${L_DEFINES})
    set_target_properties(${name} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${ZPV_LIB_DIR}
        ARCHIVE_OUTPUT_DIRECTORY ${ZPV_LIB_DIR}
        INSTALL_RPATH "$ORIGIN")
endfunction()

# zpv_add_module(name SOURCES ... [DEPENDS ...] [MODULE_DEPENDS ...] [CALLS ...] [DEFINES ...])
# A module deliverable loaded by name from lib/modules; its name in upper case is the deliverable.
# DEPENDS names libraries; MODULE_DEPENDS the other modules whose exported headers this one
# includes and links; CALLS the functions of other deliverables its code calls by name, as
# DELIVERABLE.FUNCTION (tst_platform_floors holds the code to both lists).
function(zpv_add_module name)
    set(_zpv_options "")
    set(_zpv_one "")
    set(_zpv_multi SOURCES DEPENDS MODULE_DEPENDS PUBLIC_DEPENDS DEFINES CALLS)
    _zpv_parse(M ${ARGN})
    add_library(${name} SHARED ${M_SOURCES})
    _zpv_common(${name} ${name})
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE platform ${M_DEPENDS} ${M_MODULE_DEPENDS} PUBLIC ${M_PUBLIC_DEPENDS})
    target_compile_definitions(${name} PRIVATE ${M_DEFINES})
    set_target_properties(${name} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${ZPV_MODULE_DIR}
        INSTALL_RPATH "$ORIGIN:$ORIGIN/.."
        ZPV_CALLS "${M_CALLS}")
endfunction()

# zpv_add_test_module(name SOURCES ... [DEPENDS ...])
# A deliverable only tests load: built into lib/testmodules, which the program never reads; a
# test reaches it with setModulesDirForTest(ZPV_TEST_MODULES_DIR).
function(zpv_add_test_module name)
    zpv_add_module(${name} ${ARGN})
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ZPV_TEST_MODULE_DIR})
endfunction()

# zpv_add_executable(name SOURCES ... [DEPENDS ...] [DEFINES ...])
function(zpv_add_executable name)
    set(_zpv_options "")
    set(_zpv_one "")
    set(_zpv_multi SOURCES DEPENDS DEFINES)
    _zpv_parse(E ${ARGN})
    add_executable(${name} ${E_SOURCES})
    _zpv_common(${name} ${name})
    target_link_libraries(${name} PRIVATE ${E_DEPENDS})
    target_compile_definitions(${name} PRIVATE ${E_DEFINES})
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${ZPV_BIN_DIR}
        INSTALL_RPATH "$ORIGIN/../lib")
endfunction()

# zpv_add_test(name SOURCES ... [DEPENDS ...] [DEFINES ...] [NEEDS_DB] [NEEDS_GUI] [XVFB]
#              [TIMEOUT s] [LABELS ...])
# A Qt Test executable registered with CTest. Each test gets its own config, data and temp
# folders; NEEDS_DB makes it wait for the template database of the run. XVFB runs it on a
# virtual X display of its own (label xvfb), where keys can be pressed through the X server.
function(zpv_add_test name)
    set(_zpv_options NEEDS_DB NEEDS_GUI XVFB)
    set(_zpv_one TIMEOUT)
    set(_zpv_multi SOURCES DEPENDS DEFINES LABELS)
    _zpv_parse(T ${ARGN})
    if(NOT TARGET zpvtesthome)
        add_library(zpvtesthome OBJECT ${CMAKE_SOURCE_DIR}/platform/testsupport/testhome.cpp)
        _zpv_common(zpvtesthome zpvtesthome)
        set_target_properties(zpvtesthome PROPERTIES AUTOMOC OFF)
        target_compile_definitions(zpvtesthome PRIVATE ZPV_TEST_HOME="${ZPV_TEST_HOME}")
    endif()
    add_executable(${name} ${T_SOURCES} $<TARGET_OBJECTS:zpvtesthome>)
    _zpv_common(${name} ${name})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_DEPENDS})
    target_compile_definitions(${name} PRIVATE ${T_DEFINES}
        ZPV_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
        ZPV_TEST_MODULES_DIR="${ZPV_TEST_MODULE_DIR}"
        ZPV_PROGRAMS_LIST="${PROJECT_SOURCE_DIR}/scripts/programs.txt")
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${ZPV_BIN_DIR}
        INSTALL_RPATH "$ORIGIN/../lib")
    set(platform offscreen)
    if(T_XVFB)
        find_program(XVFB Xvfb)
        if(NOT XVFB)
            message(WARNING "${name} needs Xvfb and is not registered")
            return()
        endif()
        add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/cmake/xvfb-test $<TARGET_FILE:${name}>)
        set(platform xcb)
        list(APPEND T_LABELS xvfb)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set(home ${ZPV_TEST_HOME}/${name})
    file(MAKE_DIRECTORY ${home}/config ${home}/data ${home}/tmp)
    set(labels ${T_LABELS})
    if(T_NEEDS_DB)
        list(APPEND labels db)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED zpv_db)
    endif()
    if(T_NEEDS_GUI)
        list(APPEND labels gui)
    endif()
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        LABELS "${labels}"
        ENVIRONMENT "QT_QPA_PLATFORM=${platform};QT_FONT_DPI=96;XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data;TMPDIR=${home}/tmp;ZPV_EVENTLOG=memory")
endfunction()

# zpv_add_db_fixture(COMMAND ...): the one set-up step that builds the run's template database.
function(zpv_add_db_fixture)
    set(_zpv_options "")
    set(_zpv_one "")
    set(_zpv_multi COMMAND)
    _zpv_parse(F ${ARGN})
    add_test(NAME zpv_db_template COMMAND ${F_COMMAND})
    set_tests_properties(zpv_db_template PROPERTIES FIXTURES_SETUP zpv_db LABELS db TIMEOUT 300)
endfunction()

# zpv_add_bench(name SOURCES ... [DEPENDS ...])
function(zpv_add_bench name)
    set(_zpv_options "")
    set(_zpv_one "")
    set(_zpv_multi SOURCES DEPENDS DEFINES)
    _zpv_parse(B ${ARGN})
    find_package(benchmark REQUIRED)
    add_executable(${name} ${B_SOURCES})
    _zpv_common(${name} ${name})
    target_link_libraries(${name} PRIVATE benchmark::benchmark ${B_DEPENDS})
    target_compile_definitions(${name} PRIVATE ${B_DEFINES})
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${ZPV_BIN_DIR}/bench
        INSTALL_RPATH "$ORIGIN/../../lib")
endfunction()
