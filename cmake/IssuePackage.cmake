# What the issue is, for the names and texts its editions carry, read at
# configure time from the issue file (${VORTELLA_ISSUE_DIR}/magazine.txt):
# its title ("issue = VORTELLA 12"), its number ("number = 12"), its month
# ("month = 2026-12") and the charts' last month ("charts = 2026-11"). A value
# missing, given twice or not of its form stops the configure with
# "FILE:LINE: reason", as the content tools report.
#
#   VORTELLA_ISSUE_TITLE        VORTELLA 12 (as written, UTF-8)
#   VORTELLA_ISSUE_NUMBER       12
#   VORTELLA_ISSUE_MONTH_TEXT   December 2026
#   VORTELLA_CHARTS_MONTH_TEXT  November 2026
#   VORTELLA_ISSUE_DATE         2026-12-01: the issue's release in the metainfo
#   VORTELLA_PACKAGE            vortella-issue12: the Debian package, the
#                               installed program, its manual page, its
#                               documentation folder, the Windows zip, the
#                               site and the source archive are named so
#   VORTELLA_PACKAGE_VERSION    12.1.0.0: the issue's number, then the
#                               engine's version (PROJECT_VERSION)
#   VORTELLA_APP_ID             org.vortella.Vortella.Issue12: the desktop
#                               entry, the metainfo and the icons
#   VORTELLA_ABOUT              VORTELLA 12, the December 2026 issue of a
#                               charts disk magazine
#
# So two issues' packages install side by side: nothing one installs has the
# name of a file of another. The version starts with the issue's number so it
# reads as the issue; the engine's version after it moves on when the same
# issue is built again with a fixed engine, so the package upgrades.
#
# The build folder gets edition.sh, these values as shell words for the
# scripts that name what a build hands out (scripts/build-windows.sh,
# scripts/build-web.sh, scripts/notices.sh).

if(CMAKE_SCRIPT_MODE_FILE) # cmake -P, for its test (tests/scripts/issue_package.sh)
  cmake_minimum_required(VERSION 3.25)
endif()
set(vortella_month_names January February March April May June July August September October November
                         December)

# The issue file's text, its line ends made \n and a byte order mark dropped,
# with one \n before it, so "\nKEY = " finds a key at any line's start.
file(READ "${VORTELLA_ISSUE_DIR}/magazine.txt" vortella_issue_text)
file(READ "${VORTELLA_ISSUE_DIR}/magazine.txt" vortella_issue_bom LIMIT 3 HEX)
if(vortella_issue_bom STREQUAL "efbbbf")
  string(SUBSTRING "${vortella_issue_text}" 3 -1 vortella_issue_text)
endif()
string(REPLACE "\r\n" "\n" vortella_issue_text "${vortella_issue_text}")
string(REPLACE "\r" "\n" vortella_issue_text "${vortella_issue_text}")
set(vortella_issue_text "\n${vortella_issue_text}")
string(REGEX MATCHALL "\n" vortella_issue_newlines "${vortella_issue_text}")
list(LENGTH vortella_issue_newlines vortella_issue_lines)
if(vortella_issue_text MATCHES "\n$")
  math(EXPR vortella_issue_lines "${vortella_issue_lines} - 1")
endif()

# Stops the configure at the issue file's LINE with REASON: the line as it
# is, on its own (a FATAL_ERROR's text would be wrapped), then the stop.
function(vortella_issue_fault line reason)
  message(NOTICE "${VORTELLA_ISSUE_DIR}/magazine.txt:${line}: ${reason}")
  message(FATAL_ERROR "The issue file ${VORTELLA_ISSUE_DIR}/magazine.txt is wrong (above).")
endfunction()

# The value of "KEY = VALUE" into ${var}, its line into ${var}_LINE; a key
# missing or given twice stops the configure.
function(vortella_issue_key var key)
  set(offset 0)
  set(found "")
  string(FIND "${vortella_issue_text}" "\n${key} = " at)
  while(NOT at EQUAL -1)
    math(EXPR at "${at} + ${offset}")
    string(SUBSTRING "${vortella_issue_text}" 0 ${at} before)
    string(REGEX MATCHALL "\n" newlines "${before}\n")
    list(LENGTH newlines line)
    if(found)
      vortella_issue_fault(${line} "${key} again (line ${found} gives it)")
    endif()
    set(found ${line})
    string(LENGTH "\n${key} = " skip)
    math(EXPR start "${at} + ${skip}")
    string(SUBSTRING "${vortella_issue_text}" ${start} -1 value)
    string(FIND "${value}" "\n" end)
    string(SUBSTRING "${value}" 0 ${end} value)
    set(${var} "${value}" PARENT_SCOPE)
    set(${var}_LINE ${line} PARENT_SCOPE)
    math(EXPR offset "${at} + 1")
    string(SUBSTRING "${vortella_issue_text}" ${offset} -1 rest)
    string(FIND "${rest}" "\n${key} = " at)
  endwhile()
  if(NOT found)
    vortella_issue_fault(${vortella_issue_lines} "no \"${key} = ...\" line")
  endif()
endfunction()

# "YYYY-MM" of KEY's value into ${prefix}_YEAR, ${prefix}_MONTH (1..12) and
# ${prefix}_TEXT ("December 2026").
function(vortella_issue_month prefix key)
  vortella_issue_key(value ${key})
  if(NOT value MATCHES "^(19[89][0-9]|2[0-9][0-9][0-9])-(0[1-9]|1[0-2])$")
    vortella_issue_fault(${value_LINE} "${key} is a month as YYYY-MM (2026-12), not \"${value}\"")
  endif()
  set(year ${CMAKE_MATCH_1})
  math(EXPR month "1${CMAKE_MATCH_2} - 100")
  math(EXPR index "${month} - 1")
  list(GET vortella_month_names ${index} name)
  set(${prefix}_YEAR ${year} PARENT_SCOPE)
  set(${prefix}_MONTH ${month} PARENT_SCOPE)
  set(${prefix}_TEXT "${name} ${year}" PARENT_SCOPE)
  set(${prefix}_LINE ${value_LINE} PARENT_SCOPE)
endfunction()

vortella_issue_key(VORTELLA_ISSUE_TITLE issue)
if(VORTELLA_ISSUE_TITLE STREQUAL "")
  vortella_issue_fault(${VORTELLA_ISSUE_TITLE_LINE} "the issue has no title (\"issue = VORTELLA 12\")")
endif()
string(ASCII 1 2 3 4 5 6 7 8 9 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 127 vortella_controls)
if(VORTELLA_ISSUE_TITLE MATCHES "[${vortella_controls}]")
  vortella_issue_fault(${VORTELLA_ISSUE_TITLE_LINE} "the issue title holds a control character")
endif()
vortella_issue_key(vortella_number number)
if(NOT vortella_number MATCHES "^0*([1-9][0-9]?[0-9]?[0-9]?)$")
  vortella_issue_fault(${vortella_number_LINE} "number is a whole number 1..9999, not \"${vortella_number}\"")
endif()
set(VORTELLA_ISSUE_NUMBER ${CMAKE_MATCH_1})
# The title may write the number as {issue}, as the issue's texts may.
string(REPLACE "{issue}" "${VORTELLA_ISSUE_NUMBER}" VORTELLA_ISSUE_TITLE "${VORTELLA_ISSUE_TITLE}")
vortella_issue_month(vortella_issue_month month)
vortella_issue_month(vortella_charts_month charts)
math(EXPR vortella_issue_months "${vortella_issue_month_YEAR} * 12 + ${vortella_issue_month_MONTH}")
math(EXPR vortella_charts_months "${vortella_charts_month_YEAR} * 12 + ${vortella_charts_month_MONTH}")
if(vortella_charts_months GREATER vortella_issue_months)
  vortella_issue_fault(${vortella_charts_month_LINE} "the charts' month is after the issue's month")
endif()
set(VORTELLA_ISSUE_MONTH_TEXT "${vortella_issue_month_TEXT}")
set(VORTELLA_CHARTS_MONTH_TEXT "${vortella_charts_month_TEXT}")
string(REGEX REPLACE "^0?([0-9][0-9])$" "\\1" vortella_mm "0${vortella_issue_month_MONTH}")
set(VORTELLA_ISSUE_DATE "${vortella_issue_month_YEAR}-${vortella_mm}-01")

set(VORTELLA_PACKAGE vortella-issue${VORTELLA_ISSUE_NUMBER})
set(VORTELLA_PACKAGE_VERSION ${VORTELLA_ISSUE_NUMBER}.${PROJECT_VERSION})
set(VORTELLA_APP_ID org.vortella.Vortella.Issue${VORTELLA_ISSUE_NUMBER})
set(VORTELLA_ABOUT "${VORTELLA_ISSUE_TITLE}, the ${VORTELLA_ISSUE_MONTH_TEXT} issue of a charts disk magazine")
if(NOT CMAKE_SCRIPT_MODE_FILE) # cmake -P, for its test (tests/scripts/issue_package.sh)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VORTELLA_ISSUE_DIR}/magazine.txt)
endif()

# TEXT made safe for one of the files the values go into, into ${var}:
#   xml     XML and HTML text and attributes (& < > " ')
#   c       a C string literal's inside (\ ")
#   rc      a Windows resource script's string ("")
#   troff   a manual page's text (\ and -, a leading . or ')
#   desktop a desktop entry's value (\)
#   shell   one shell word, single-quoted
function(vortella_escape var kind text)
  if(kind STREQUAL "xml")
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    string(REPLACE "'" "&#39;" text "${text}")
  elseif(kind STREQUAL "c")
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    # "??" with the next character could be read as a trigraph.
    string(REPLACE "?" "\\?" text "${text}")
  elseif(kind STREQUAL "json")
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
  elseif(kind STREQUAL "rc")
    string(REPLACE "\"" "\"\"" text "${text}")
  elseif(kind STREQUAL "troff")
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  elseif(kind STREQUAL "desktop")
    string(REPLACE "\\" "\\\\" text "${text}")
  elseif(kind STREQUAL "shell")
    string(REPLACE "'" "'\\''" text "${text}")
    set(text "'${text}'")
  else()
    message(FATAL_ERROR "vortella_escape: no kind ${kind}")
  endif()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# CONTENT into FILE, unless FILE holds it already (what depends on it is not
# rebuilt by a configure that changes nothing).
function(vortella_write_if_changed file content)
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${content}")
endfunction()

set(vortella_edition "# What this build's issue is and what its editions are named (cmake/IssuePackage.cmake).\n")
foreach(name VORTELLA_ISSUE_TITLE VORTELLA_ISSUE_NUMBER VORTELLA_ISSUE_MONTH_TEXT VORTELLA_PACKAGE VORTELLA_APP_ID
             VORTELLA_PACKAGE_VERSION VORTELLA_ABOUT)
  vortella_escape(word shell "${${name}}")
  string(APPEND vortella_edition "${name}=${word}\n")
endforeach()
vortella_escape(word shell "${VORTELLA_ISSUE_DIR}")
string(APPEND vortella_edition "VORTELLA_ISSUE_DIR=${word}\n")
vortella_write_if_changed(${CMAKE_BINARY_DIR}/edition.sh "${vortella_edition}")
