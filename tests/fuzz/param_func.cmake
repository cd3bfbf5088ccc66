q7_fuzzer(param_func ${CMAKE_CURRENT_LIST_DIR}/param_func_fuzz.cpp sounddata)
