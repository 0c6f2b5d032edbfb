# The build packs the word lists with cmake/GenerateLexicons.cmake and must stop
# at a malformed entry rather than pack it (the front end would skip it without
# a word). Run: cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<scratch> -P this file.
cmake_policy(VERSION 3.20)

function(generate list_name entry expect_ok)
  set(dir "${WORK_DIR}/lexicon_generator_${list_name}")
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}")
  file(WRITE "${dir}/${list_name}.txt" "# a comment\n${entry}\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DDATA_DIR=${dir} -DOUTPUT=${dir}/out.cpp
            -P ${SOURCE_DIR}/cmake/GenerateLexicons.cmake
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
  if(expect_ok AND NOT result EQUAL 0)
    message(FATAL_ERROR "refused a good entry of ${list_name}: ${entry}\n${err}")
  endif()
  if(NOT expect_ok)
    if(result EQUAL 0)
      message(FATAL_ERROR "packed a malformed entry of ${list_name}: ${entry}")
    endif()
    if(NOT err MATCHES "${list_name}.txt:2:")
      message(FATAL_ERROR "no file and line in the message for ${entry}: ${err}")
    endif()
  endif()
  file(REMOVE_RECURSE "${dir}")
endfunction()

# Good entries of every kind, the telling rows among them.
generate(croatian "d^va:" TRUE)
generate(croatian "raspol/oživ||a|o|i|e|u|og" TRUE)
generate(serbian "jed'anae:st*" TRUE)
generate(places_common "=^A:lp|e|a|ama" TRUE)
generate(persons_common "Čov/ić||a|u|em" TRUE)
generate(verbs "ur'e:d=i<pn!" TRUE)
generate(ije_verbs "vijest:i:iz na nago" TRUE)
generate(english "'aaron ab'ack" TRUE)

# Malformed ones.
generate(croatian "kuća" FALSE)             # no mark
generate(croatian "k/uć^a" FALSE)           # two stress marks
generate(croatian "k:uća" FALSE)            # length mark after a consonant
generate(croatian "kuć/" FALSE)             # stress mark after the last letter
generate(croatian "k/uć-a" FALSE)           # not a letter
generate(croatian "n^ul*a" FALSE)           # letters after the stem mark
generate(croatian "k/uć|a|e^" FALSE)        # one form with two marks
generate(common "=^A:lp" FALSE)             # '=' only in the name lists
generate(verbs "govoriti" FALSE)
generate(verbs "gov/or=x" FALSE)
generate(ije_verbs "dijel" FALSE)
generate(ije_verbs "dal:i" FALSE)           # no ije
generate(english "Aaron" FALSE)
