q7_fuzzer(png ${CMAKE_CURRENT_LIST_DIR}/png_fuzz.cpp framework)
