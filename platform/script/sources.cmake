# The expression engine and its run-time library, part of the platform target.
set(ZPV_SCRIPT_SOURCES
    script/script.h script/script.cpp
    script/variables.h script/variables.cpp script/varstore.h
    script/node.h script/compiler.h script/compiler.cpp
    script/interpreter.h script/interpreter.cpp
    script/stackguard.h script/stackguard.cpp
    script/cycles.h script/cycles.cpp
    script/rtsupport.h script/rttext.cpp script/rtnumdate.cpp script/rtmisc.cpp
)
