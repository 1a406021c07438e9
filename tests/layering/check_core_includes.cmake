# Fails when a file of app_core includes a header of app_ui by path (a header
# of the UI folders needs no widgets to be UI). Run by CTest with
#   -DSOURCES=<;-list of app_core files> -DUI_PATTERN=<regex of UI include paths>
set(violations)
foreach(file IN LISTS SOURCES)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${UI_PATTERN})/")
  foreach(line IN LISTS lines)
    list(APPEND violations "${file}: ${line}")
  endforeach()
endforeach()
if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "app_core includes app_ui headers:\n  ${text}")
endif()
