# Precompiled standard headers. Most of our files are short, and parsing the standard library
# (and GoogleTest in the test programs) is about half of what compiling one costs; with these
# headers parsed once per family below, a fresh build of either ./test pass takes about 30 %
# less CPU.
# Only standard and third-party headers go in, never our own, so a file that forgets to include
# one of our headers still fails to build (a forgotten standard header goes unnoticed here).
#
# A precompiled header is only used by files built with the same flags, so there is one per
# family of targets: the game's libraries (tw_core makes it, the others reuse it) and the test
# programs (the first test program makes it). The fuzz build (clang, coverage flags) keeps
# parsing the headers itself.
option(TRUSSWORK_PCH "Precompile the standard headers (faster fresh builds)" ON)

set(TW_PCH_STANDARD <algorithm> <array> <atomic> <cmath> <coroutine> <cstdint> <deque> <functional>
    <map> <memory> <optional> <string> <string_view> <unordered_map> <vector>)
set(TW_PCH_TESTS ${TW_PCH_STANDARD} <gtest/gtest.h> <filesystem> <fstream> <set> <sstream>)

# trusswork_pch(TARGET FAMILY HEADERS...): TARGET uses FAMILY's precompiled header, made from
# HEADERS by the first target of the family.
function(trusswork_pch target family)
  if(NOT TRUSSWORK_PCH OR TRUSSWORK_FUZZ)
    return()
  endif()
  get_property(origin GLOBAL PROPERTY TW_PCH_ORIGIN_${family})
  if(origin)
    target_precompile_headers(${target} REUSE_FROM ${origin})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY TW_PCH_ORIGIN_${family} ${target})
  endif()
endfunction()
