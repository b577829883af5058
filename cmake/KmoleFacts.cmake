# SPDX-License-Identifier: MIT
# The engine's facts that the page's scripts use, read from the C headers at
# configure time instead of being copied into the scripts:
#
#   kmole_facts_script(script check)
#
# writes `script`, kmole-facts.js, which defines KmoleFacts (see
# web/kmole-facts.js.in for what it holds), and `check`, a C++ file of
# static_asserts, one a value of the script, for a target to compile: if a
# header is ever read wrong here, that file does not compile. Editing a
# header runs the configuration again.
#
# The headers are read with regular expressions, so only the forms they use
# are understood: an enum's enumerators are names, each with "= <number>" or
# without (the one before plus one); a limit is "#define NAME <number>" or
# "constexpr int NAME = <number>;". Anything else stops the configuration.

# kmole_c_text(file out): the text of the C header `file`, without its
# /* */ and // comments.
function(kmole_c_text file out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} text)
  set(code "")
  while(TRUE)
    string(FIND "${text}" "/*" start)
    if(start EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${text}" 0 ${start} before)
    string(APPEND code "${before} ")
    string(SUBSTRING "${text}" ${start} -1 text)
    string(FIND "${text}" "*/" end)
    if(end EQUAL -1)
      message(FATAL_ERROR "${file}: a comment that does not end")
    endif()
    math(EXPR end "${end} + 2")
    string(SUBSTRING "${text}" ${end} -1 text)
  endwhile()
  string(APPEND code "${text}")
  string(REGEX REPLACE "//[^\n]*" "" code "${code}")
  set(${out} "${code}" PARENT_SCOPE)
endfunction()

# kmole_c_enum(file enum names values): the enumerators of `enum` in the C
# header `file`, in order, and their values.
function(kmole_c_enum file enum names_out values_out)
  kmole_c_text(${file} code)
  if(NOT code MATCHES "enum[ \t\n]+${enum}[ \t\n]*{([^}]*)}")
    message(FATAL_ERROR "${file}: no enum ${enum}")
  endif()
  string(REPLACE "," ";" items "${CMAKE_MATCH_1}")
  set(names "")
  set(values "")
  set(next 0)
  foreach(item IN LISTS items)
    string(STRIP "${item}" item)
    if(item STREQUAL "")
      continue()  # after the last enumerator's comma
    endif()
    if(NOT item MATCHES "^([A-Za-z_][A-Za-z0-9_]*)([ \t\n]*=[ \t\n]*(-?[0-9]+))?$")
      message(FATAL_ERROR "${file}: enum ${enum}: cannot read \"${item}\"")
    endif()
    set(name ${CMAKE_MATCH_1})
    if(NOT "${CMAKE_MATCH_3}" STREQUAL "")  # quoted: unset when there is no "="
      set(next ${CMAKE_MATCH_3})
    endif()
    list(APPEND names ${name})
    list(APPEND values ${next})
    math(EXPR next "${next} + 1")
  endforeach()
  if(names STREQUAL "")
    message(FATAL_ERROR "${file}: enum ${enum} has no enumerators")
  endif()
  set(${names_out} "${names}" PARENT_SCOPE)
  set(${values_out} "${values}" PARENT_SCOPE)
endfunction()

# kmole_c_map(file macro names): the rows of the X-macro `macro` of the C
# header `file`, "#define <macro>(XX) XX(A) XX(B) ..." over as many lines as
# it takes, in order: the names A, B, ...
function(kmole_c_map file macro names_out)
  kmole_c_text(${file} code)
  string(REPLACE "\\\n" " " code "${code}")
  if(NOT code MATCHES "#define[ \t]+${macro}\\(XX\\)([^\n]*)")
    message(FATAL_ERROR "${file}: no map ${macro}(XX)")
  endif()
  set(rows "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "XX\\([ \t]*([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\)" "\\1;" names "${rows}")
  string(REGEX REPLACE "[ \t]+" "" names "${names}")
  list(FILTER names EXCLUDE REGEX "^$")
  foreach(name IN LISTS names)
    if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
      message(FATAL_ERROR "${file}: map ${macro}: cannot read \"${name}\"")
    endif()
  endforeach()
  if(names STREQUAL "")
    message(FATAL_ERROR "${file}: map ${macro} has no rows")
  endif()
  set(${names_out} "${names}" PARENT_SCOPE)
endfunction()

# kmole_c_limit(file name out): the number that the C header `file` defines
# as `name`, by #define or as a constexpr int.
function(kmole_c_limit file name out)
  kmole_c_text(${file} code)
  # Two tests, not one with OR: a failed MATCHES would clear CMAKE_MATCH_1.
  if(code MATCHES "#define[ \t]+${name}[ \t]+([0-9]+)[ \t]*\n")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(code MATCHES "constexpr[ \t]+int[ \t]+${name}[ \t]*=[ \t]*([0-9]+)[ \t]*;")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    message(FATAL_ERROR "${file}: no number ${name}")
  endif()
endfunction()

# kmole_facts_enum(key file enum prefix), in kmole_facts_script: sets
# KMOLE_FACTS_<key> to the enum `enum` of `file` as a script object keyed by
# its enumerators' names less `prefix`, { NONE: 0, LEFT: 1, ... }, and adds
# the checks of its values to `asserts`.
macro(kmole_facts_enum key file enum prefix)
  kmole_c_enum(${file} ${enum} names values)
  set(fields "")
  foreach(name value IN ZIP_LISTS names values)
    if(NOT name MATCHES "^${prefix}(.+)$")
      message(FATAL_ERROR "${file}: ${name} of enum ${enum} does not start with ${prefix}")
    endif()
    list(APPEND fields "${CMAKE_MATCH_1}: ${value}")
    string(APPEND asserts "static_assert(${name} == ${value}, \"${key}.${CMAKE_MATCH_1}\");\n")
  endforeach()
  list(JOIN fields ", " fields)
  set(KMOLE_FACTS_${key} "{ ${fields} }")
endmacro()

function(kmole_facts_script script check)
  set(engine ${PROJECT_SOURCE_DIR}/engine)
  set(batch ${PROJECT_SOURCE_DIR}/batch)
  set(asserts "")

  kmole_facts_enum(SIDE ${engine}/kmole.h KmoleSide KMOLE_SIDE_)
  kmole_facts_enum(SCALING ${engine}/kmole.h KmoleScaling KMOLE_SCALING_)
  kmole_facts_enum(MASS ${engine}/kmole.h KmoleMass KMOLE_MASS_)
  kmole_facts_enum(PIECE ${batch}/batch.h BatchPieceKind BATCH_PIECE_)
  kmole_facts_enum(RULE ${engine}/kmole.h KmoleStateRule KMOLE_RULE_)
  kmole_facts_enum(STATUS ${engine}/kmole.h KmoleStatus KMOLE_)
  kmole_facts_enum(MEDIUM ${engine}/kmole.h KmoleMedium KMOLE_MEDIUM_)
  kmole_facts_enum(SIMPLEST ${engine}/kmole.h KmoleSimplest KMOLE_SIMPLEST_)
  kmole_facts_enum(LANGUAGE ${engine}/kmole.h KmoleLanguage KMOLE_LANGUAGE_)
  kmole_facts_enum(MANY_FACT ${PROJECT_SOURCE_DIR}/wasm/many_answers.h ManyFact MANY_)

  # The messages' names without KMOLE_, each at the index of its id: the
  # rows of KMOLE_MESSAGE_MAP, of which the enum is made.
  kmole_c_map(${engine}/kmole.h KMOLE_MESSAGE_MAP names)
  list(LENGTH names count)
  string(APPEND asserts "static_assert(KMOLE_MESSAGE_COUNT == ${count}, \"MESSAGE_IDS.length\");\n")
  set(ids "")
  set(index 0)
  foreach(name IN LISTS names)
    list(APPEND ids "'MSG_${name}'")
    string(APPEND asserts "static_assert(KMOLE_MSG_${name} == ${index}, \"MESSAGE_IDS[${index}]\");\n")
    math(EXPR index "${index} + 1")
  endforeach()
  list(JOIN ids ",\n    " KMOLE_FACTS_MESSAGE_IDS)

  # The limits the page states. The equation's is the one the module cuts at.
  kmole_c_limit(${engine}/kmole.h KMOLE_MAX_EQUATION_CHARS KMOLE_FACTS_EQUATION_LIMIT)
  kmole_c_limit(${engine}/kmole.h KMOLE_MAX_SUBSTANCES KMOLE_FACTS_MAX_SUBSTANCES)
  kmole_c_limit(${engine}/kmole.h KMOLE_MAX_ELEMENTS KMOLE_FACTS_MAX_ELEMENTS)
  kmole_c_limit(${engine}/storage.h MAX_MULTIPLIER KMOLE_FACTS_MAX_MULTIPLIER)
  string(APPEND asserts
    "static_assert(KMOLE_MAX_EQUATION_CHARS == ${KMOLE_FACTS_EQUATION_LIMIT} && "
    "MAX_PIECE_CHARS == ${KMOLE_FACTS_EQUATION_LIMIT}, \"EQUATION_LIMIT\");\n"
    "static_assert(KMOLE_MAX_SUBSTANCES == ${KMOLE_FACTS_MAX_SUBSTANCES}, \"MAX_SUBSTANCES\");\n"
    "static_assert(KMOLE_MAX_ELEMENTS == ${KMOLE_FACTS_MAX_ELEMENTS}, \"MAX_ELEMENTS\");\n"
    "static_assert(MAX_MULTIPLIER == ${KMOLE_FACTS_MAX_MULTIPLIER}, \"MAX_MULTIPLIER\");\n")

  configure_file(${PROJECT_SOURCE_DIR}/web/kmole-facts.js.in ${script} @ONLY)
  # Rewritten only when its bytes change, so that a configuration run does
  # not make the module rebuild.
  string(CONCAT check_text
    "// Made by cmake/KmoleFacts.cmake: every value of kmole-facts.js, checked\n"
    "// against the headers it was read from.\n"
    "#include \"batch.h\"\n#include \"kmole.h\"\n#include \"many_answers.h\"\n#include \"stages.h\"\n\n"
    "${asserts}")
  file(WRITE ${check}.new "${check_text}")
  file(COPY_FILE ${check}.new ${check} ONLY_IF_DIFFERENT)
  file(REMOVE ${check}.new)
endfunction()
