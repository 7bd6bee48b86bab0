# Puts the help document together: the head, an index of every topic, the
# topics in the order the folders added them, the tail.
# -DOUTPUT=file -DHEAD=file -DTAIL=file -DTOPICS=file|file|...
string(REPLACE "|" ";" topics "${TOPICS}")
set(body "")
foreach(topic IN LISTS topics)
    file(READ ${topic} text)
    string(APPEND body "${text}\n")
endforeach()

# The index: each section's heading, pages (h2) with their controls (h3) below.
set(index "<nav id=\"index\">\n<h2>Index</h2>\n<ul>\n")
string(REGEX MATCHALL "<section id=\"context-[0-9]+\"[^>]*>[ \t\r\n]*<h[23]>[^<]*</h[23]>" headings
       "${body}")
foreach(heading IN LISTS headings)
    string(REGEX REPLACE ".*id=\"(context-[0-9]+)\".*<h([23])>([^<]*)</h[23]>" "\\1" anchor
           "${heading}")
    string(REGEX REPLACE ".*<h([23])>.*" "\\1" level "${heading}")
    string(REGEX REPLACE ".*<h[23]>([^<]*)</h[23]>" "\\1" title "${heading}")
    if(level STREQUAL "2")
        string(APPEND index "<li class=\"page\"><a href=\"#${anchor}\">${title}</a></li>\n")
    else()
        string(APPEND index "<li class=\"control\"><a href=\"#${anchor}\">${title}</a></li>\n")
    endif()
endforeach()
string(APPEND index "</ul>\n</nav>\n")

file(READ ${HEAD} head)
file(READ ${TAIL} tail)
file(WRITE ${OUTPUT}.partial "${head}${index}${body}${tail}")
file(RENAME ${OUTPUT}.partial ${OUTPUT})
