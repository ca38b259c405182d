# Writes the site: index.html with the style, the bundled examples, the
# page's script and the worker's source (the checker and worker.js) inlined,
# so that one file works from a folder, any static host or file://.

cmake_minimum_required(VERSION 3.20)

file(READ "${WEB_DIR}/index.html" page)
file(READ "${WEB_DIR}/style.css" style)
# The page's script: model, view and controller, then what starts them, in
# one scope of their own.
set(app "'use strict';\n(() => {\n")
foreach(part model view controller app)
  file(READ "${WEB_DIR}/${part}.js" text)
  string(APPEND app "${text}\n")
endforeach()
string(APPEND app "})();\n")
file(READ "${WEB_DIR}/worker.js" worker)
file(READ "${MODULE}" module)

# The bundled examples, as a script that sets window.MORVELIN_EXAMPLES.
file(GLOB example_files "${EXAMPLES_DIR}/*.txt")
set(examples "window.MORVELIN_EXAMPLES = {\n")
foreach(file IN LISTS example_files)
  get_filename_component(name "${file}" NAME_WE)
  file(READ "${file}" text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(APPEND examples "  \"${name}\": \"${text}\",\n")
endforeach()
string(APPEND examples "};\n")

foreach(part module worker app examples style)
  string(FIND "${${part}}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${part} holds </script and cannot be inlined")
  endif()
endforeach()

# string(REPLACE) would read nothing special into the parts, but CMake
# strings lose semicolons in lists; the parts are never used as lists here.
string(REPLACE "/*STYLE*/" "${style}" page "${page}")
string(REPLACE "/*EXAMPLES*/" "${examples}" page "${page}")
string(REPLACE "/*WORKER*/" "${module}\n${worker}" page "${page}")
string(REPLACE "/*APP*/" "${app}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
