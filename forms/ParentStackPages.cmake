# Stack pages made inside their stacks. uic makes each page of a QStackedWidget without a parent and moves it
# into its stack once the page is whole; Qt then styles every widget of the page again for its new place, page
# by page and, for stacks within pages, once more for every level. Made inside its stack, a page is styled where
# it will stay. Reads uic's header IN and writes it to OUT with "page = new QWidget(stack);" for each page that
# the header puts into a QStackedWidget made before it.
#
# The step reads uic's text by pattern, so it stops the build when a page that the header adds to a stack is
# still made without a parent afterwards: another uic (other spacing, other calls) would otherwise leave every
# page parentless without a word, and only the start-up would show it.
#
# Pages that may stay parentless: screens of a class of ours that build their widgets only once the form has
# set their sheet and placed them in the stack (BuildWhenPlaced), so that they are styled once all the same.
cmake_policy(SET CMP0057 NEW)
set(pages_built_when_placed setup_screens runtime_screens)

set(ws "[ \t\r\n]*")
set(id "[A-Za-z_][A-Za-z_0-9]*")
# A widget made without a parent: "page = new QWidget();", also with nullptr, 0, no parentheses or spaces.
set(no_parent "(\\(${ws}(nullptr|Q_NULLPTR|NULL|0)?${ws}\\))?${ws};")

file(READ "${IN}" text)
string(REGEX MATCHALL "${id}${ws}=${ws}new${ws}QStackedWidget${ws}\\(" stack_makings "${text}")
set(failures "")
foreach(stack_making IN LISTS stack_makings)
    string(REGEX REPLACE "^(${id}).*" "\\1" stack "${stack_making}")
    string(FIND "${text}" "${stack_making}" stack_made)
    # The match holds no ";": a CMake list would split there.
    string(REGEX MATCHALL "[^A-Za-z_0-9]${stack}${ws}->${ws}(addWidget|insertWidget)${ws}\\([^;]*\\)" additions
           "${text}")
    foreach(addition IN LISTS additions)
        string(REGEX REPLACE "^.*[(,]${ws}(${id})${ws}\\)$" "\\1" page "${addition}")
        if(page STREQUAL addition)
            list(APPEND failures "${stack}: cannot tell which page \"${addition}\" adds")
            continue()
        endif()
        string(REGEX MATCH "[^A-Za-z_0-9]${page}${ws}=${ws}new${ws}QWidget${ws}${no_parent}" parentless "${text}")
        if(NOT parentless STREQUAL "")
            string(FIND "${text}" "${parentless}" page_made)
            if(page_made GREATER stack_made)
                string(SUBSTRING "${parentless}" 0 1 before)
                string(REPLACE "${parentless}" "${before}${page} = new QWidget(${stack});" text "${text}")
            endif()
        endif()
        string(REGEX MATCH "[^A-Za-z_0-9]${page}${ws}=${ws}new${ws}${id}${ws}${no_parent}" still_parentless "${text}")
        if(NOT still_parentless STREQUAL "" AND NOT page IN_LIST pages_built_when_placed)
            list(APPEND failures "${stack}: page ${page} is made without a parent")
        endif()
    endforeach()
endforeach()
if(failures)
    list(JOIN failures "\n  " listed)
    message(FATAL_ERROR "Stack pages of ${IN} are not made inside their stacks:\n  ${listed}\n"
                        "Every page that the header adds to a QStackedWidget must be made with the stack as parent "
                        "(see forms/ParentStackPages.cmake).")
endif()
file(WRITE "${OUT}" "${text}")
