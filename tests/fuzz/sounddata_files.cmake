q7_fuzzer(sounddata_files ${CMAKE_CURRENT_LIST_DIR}/sounddata_files_fuzz.cpp sounddata)
# Programs that a damaged bank leaves behind become the default program, read from resources.
add_dependencies(fuzz_sounddata_files q7_resources)
