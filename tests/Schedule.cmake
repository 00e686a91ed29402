# Read by ctest after every area's discovered tests (a TEST_INCLUDE_FILES entry added after
# theirs); `discovered_lists` names the variables that hold the discovered test names.

# Tests that hold the running game against the wall clock (the sound of a real run against its
# frames, the spacing of paced frames) run alone, so a busy machine does not skew what they
# measure and no window opened beside theirs takes its focus. Every other test steps time itself
# and shares the machine freely. Such a test's suite is named *RealTime*.
set(wall_clock_patterns "^([^.]*/)?AudioSchedule\\." "^[^.]*RealTime[^.]*\\.")

foreach(list IN LISTS discovered_lists)
  foreach(test IN LISTS ${list})
    foreach(pattern IN LISTS wall_clock_patterns)
      if(test MATCHES "${pattern}")
        set_tests_properties("${test}" PROPERTIES RUN_SERIAL TRUE)
      endif()
    endforeach()
  endforeach()
endforeach()
