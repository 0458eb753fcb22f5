# Scans the #include lines of platform/ and core/ for a folder that layer may not see.
# Run: cmake -DSOURCE_DIR=<repo> -P capas.cmake
set(ventanas shell themes_physical themes_other queries_maps comparisons)
set(prohibidos_platform core ${ventanas})
set(prohibidos_core ${ventanas})

set(faltas "")
foreach(capa platform core)
  file(GLOB_RECURSE fuentes ${SOURCE_DIR}/${capa}/*.h ${SOURCE_DIR}/${capa}/*.cpp)
  list(JOIN prohibidos_${capa} "|" alternativas)
  foreach(fuente ${fuentes})
    file(STRINGS ${fuente} lineas REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(linea ${lineas})
      # "core/x.h", "../core/x.h", "../../shell/x.h" alike
      if(linea MATCHES "include[ \t]*[\"<](\\.\\./)*(${alternativas})/")
        file(RELATIVE_PATH relativo ${SOURCE_DIR} ${fuente})
        string(STRIP "${linea}" linea)
        string(APPEND faltas "  ${relativo}: ${linea}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faltas)
  message(FATAL_ERROR "Includes against the layering (windows -> core -> platform):\n${faltas}")
endif()
message(STATUS "Layering respected in platform/ and core/")
