# Stack pages made inside their stacks. uic makes each page of a QStackedWidget without a parent and moves it
# into its stack once the page is whole; Qt then styles every widget of the page again for its new place, page
# by page and, for stacks within pages, once more for every level. Made inside its stack, a page is styled where
# it will stay. Reads uic's header IN and writes it to OUT with "page = new QWidget(stack);" for each page that
# the header puts into a QStackedWidget made before it.
file(READ "${IN}" text)
string(REGEX MATCHALL "[A-Za-z_0-9]+->addWidget\\([A-Za-z_0-9]+\\)" additions "${text}")
foreach(addition IN LISTS additions)
    string(REGEX REPLACE "^([A-Za-z_0-9]+)->addWidget\\(([A-Za-z_0-9]+)\\)$" "\\1" stack "${addition}")
    string(REGEX REPLACE "^([A-Za-z_0-9]+)->addWidget\\(([A-Za-z_0-9]+)\\)$" "\\2" page "${addition}")
    set(parentless " ${page} = new QWidget();")
    string(FIND "${text}" "${parentless}" page_made)
    string(FIND "${text}" " ${stack} = new QStackedWidget(" stack_made)
    if(page_made GREATER -1 AND stack_made GREATER -1 AND stack_made LESS page_made)
        string(REPLACE "${parentless}" " ${page} = new QWidget(${stack});" text "${text}")
    endif()
endforeach()
file(WRITE "${OUT}" "${text}")
