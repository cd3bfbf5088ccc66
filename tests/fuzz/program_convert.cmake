q7_fuzzer(program_convert ${CMAKE_CURRENT_LIST_DIR}/program_convert_fuzz.cpp sounddata)
