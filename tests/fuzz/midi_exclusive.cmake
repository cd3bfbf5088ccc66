q7_fuzzer(midi_exclusive ${CMAKE_CURRENT_LIST_DIR}/midi_exclusive_fuzz.cpp sounddata)
