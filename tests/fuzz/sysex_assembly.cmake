q7_fuzzer(sysex_assembly ${CMAKE_CURRENT_LIST_DIR}/sysex_assembly_fuzz.cpp framework_base)
