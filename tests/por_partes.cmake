# Runs one part of a Qt Test program, so that a long program runs as several processes side by side:
# its cases (each function, or each row of a function with data, as -datatags lists them) are dealt in
# turn to PARTES parts, and this runs those of part PARTE (1 to PARTES) in one process. Every case runs
# in exactly one part; a part dealt no case runs nothing.
#   cmake -DPROGRAMA=<test program> -DPARTE=<k> -DPARTES=<n> -P por_partes.cmake
cmake_minimum_required(VERSION 3.25)

foreach(v PROGRAMA PARTE PARTES)
    if(NOT DEFINED ${v})
        message(FATAL_ERROR "por_partes.cmake: falta -D${v}")
    endif()
endforeach()

execute_process(COMMAND ${PROGRAMA} -datatags OUTPUT_VARIABLE lista RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "${PROGRAMA} -datatags: ${resultado}")
endif()
# "Clase funcion" or "Clase funcion etiqueta de la fila"; a row's tag may hold spaces, not a line break
string(REPLACE ";" "\\;" lista "${lista}")
string(REPLACE "\n" ";" lineas "${lista}")
set(casos)
set(i 0)
foreach(linea IN LISTS lineas)
    if(NOT linea MATCHES "^[^ ]+ ([^ ]+)( (.*))?$")
        continue()
    endif()
    set(caso "${CMAKE_MATCH_1}")
    if(CMAKE_MATCH_2)
        set(caso "${CMAKE_MATCH_1}:${CMAKE_MATCH_3}")
    endif()
    math(EXPR parte "${i} % ${PARTES} + 1")
    if(parte EQUAL PARTE)
        list(APPEND casos "${caso}")
    endif()
    math(EXPR i "${i} + 1")
endforeach()
if(i EQUAL 0)
    message(FATAL_ERROR "${PROGRAMA} -datatags no nombró ningún caso")
endif()
if(NOT casos)
    message(STATUS "Parte ${PARTE} de ${PARTES}: sin casos")
    return()
endif()

execute_process(COMMAND ${PROGRAMA} ${casos} RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "${PROGRAMA}, parte ${PARTE} de ${PARTES}: ${resultado}")
endif()
