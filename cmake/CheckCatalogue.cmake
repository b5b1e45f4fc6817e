# SPDX-License-Identifier: MIT
# Writes the template of every text of the code (xgettext over SOURCE/src) to POT and fails
# unless PO gives each of them an English form that is neither empty nor fuzzy (msgcmp) and
# every format place of a text stands in its English form (msgfmt --check).
file(GLOB_RECURSE sources RELATIVE ${SOURCE} ${SOURCE}/src/*.cpp ${SOURCE}/src/*.h)
list(SORT sources)
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --no-wrap --sort-by-file --package-name=vordalix
          --keyword= --keyword=translated:1 --keyword=formatted:1 --keyword=gettext_noop:1 --keyword=ui_text:1 --keyword=ui_format:1
          --flag=formatted:1:c-format --flag=ui_format:1:c-format --output=${POT} ${sources}
  WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "xgettext failed")
endif()
execute_process(COMMAND ${MSGCMP} ${PO} ${POT} RESULT_VARIABLE missing)
if(missing)
  message(FATAL_ERROR "po/en.po lacks the English form of the texts above (template: ${POT})")
endif()
execute_process(COMMAND ${MSGFMT} --check --statistics --output-file=/dev/null ${PO} RESULT_VARIABLE bad
                ERROR_VARIABLE statistics)
message(STATUS "${statistics}")
if(bad OR statistics MATCHES "untranslated|fuzzy")
  message(FATAL_ERROR "po/en.po has untranslated, fuzzy or inconsistent entries")
endif()
