# The layering rules, checked over the sources and the link graph (ctest -R capas):
#   platform, core, documentos, the areas, app: a folder includes and links only what lies below it;
#   an area never includes or links another area; the rule libraries (core_reglas, documentos_reglas)
#   include only rule headers and link no Qt Gui or Widgets; the main window's header is included only
#   from core/inicio/; a project header is included by its path from the root, never relative to the
#   including file; no SQL text anywhere in the sources, tests or benchmarks rounds an amount with
#   round( but through TQ_SQL_CENTIMOS.
# Run as: cmake -DRAIZ=<source dir> -DENLACES=<build dir>/capas_enlaces.cmake -P capas.cmake
cmake_minimum_required(VERSION 3.25)

set(areas catalogue sales restaurant money purchases backoffice reports maintenance quotations)
set(capa_platform 0)
set(capa_core 1)
set(capa_documentos 2)
foreach(a ${areas})
    set(capa_${a} 3)
endforeach()
set(capa_app 4)
set(carpetas platform core documentos ${areas} app)

set(faltas "")
macro(falta texto)
    string(APPEND faltas "  ${texto}\n")
endmacro()

# The link graph and the rule libraries' sources, written by the configure step.
include(${ENLACES})

# ---- includes ----
foreach(carpeta ${carpetas})
    file(GLOB_RECURSE fuentes RELATIVE ${RAIZ} ${RAIZ}/${carpeta}/*.cpp ${RAIZ}/${carpeta}/*.h)
    foreach(fuente ${fuentes})
        file(STRINGS ${RAIZ}/${fuente} lineas REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        cmake_path(GET fuente PARENT_PATH junto)
        foreach(linea ${lineas})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" incluido "${linea}")
            # A quoted include is looked for next to its file first: one that finds a project header
            # there (a relative path, "../sales/x.h" or "x.h") is judged by the header it reaches, and
            # is itself a fault, since it hides which folder it reaches into.
            if(linea MATCHES "include[ \t]*\"")
                cmake_path(APPEND junto "${incluido}" OUTPUT_VARIABLE relativo)
                cmake_path(NORMAL_PATH relativo)
                if(EXISTS ${RAIZ}/${relativo} AND NOT relativo STREQUAL incluido AND NOT relativo MATCHES "^\\.\\./")
                    falta("${fuente} includes \"${incluido}\": write a project header from the root (${relativo})")
                    set(incluido "${relativo}")
                endif()
            endif()
            cmake_path(NORMAL_PATH incluido)
            string(REGEX MATCH "^[^/]+" destino "${incluido}")
            if(NOT DEFINED capa_${destino} OR destino STREQUAL carpeta)
                continue()
            endif()
            if(NOT capa_${destino} LESS capa_${carpeta})
                if(capa_${carpeta} EQUAL 3 AND capa_${destino} EQUAL 3)
                    falta("${fuente} includes ${incluido}: an area never includes another area")
                else()
                    falta("${fuente} includes ${incluido}: ${destino} is not below ${carpeta}")
                endif()
            endif()
        endforeach()
        foreach(linea ${lineas})
            if(linea MATCHES "core/inicio/MDI_ppal\\.h" AND NOT fuente MATCHES "^core/inicio/")
                falta("${fuente} includes core/inicio/MDI_ppal.h: the main window is reached through core/ventanas.h")
            endif()
        endforeach()
    endforeach()
endforeach()

# ---- the rule libraries' includes: their own headers and those of the rule libraries below ----
set(permitidas_core_reglas ${fuentes_core_reglas})
set(permitidas_documentos_reglas ${fuentes_core_reglas} ${fuentes_documentos_reglas})
foreach(biblioteca core_reglas documentos_reglas)
    foreach(fuente ${fuentes_${biblioteca}})
        file(STRINGS ${RAIZ}/${fuente} lineas REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(linea ${lineas})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" incluido "${linea}")
            string(REGEX MATCH "^[^/]+" destino "${incluido}")
            if(DEFINED capa_${destino} AND NOT incluido IN_LIST permitidas_${biblioteca})
                falta("${fuente} (${biblioteca}) includes ${incluido}, which is not a rule header")
            endif()
            if(incluido MATCHES "^(QtWidgets|QtGui|QtPrintSupport)/")
                falta("${fuente} (${biblioteca}) includes ${incluido}: a rule library links Qt Core and Qt Sql only")
            endif()
        endforeach()
    endforeach()
endforeach()

# ---- the link graph ----
set(bibliotecas platform core_reglas core documentos_reglas documentos ${areas})
set(capa_core_reglas 1)
set(capa_documentos_reglas 2)
foreach(biblioteca ${bibliotecas})
    foreach(enlace ${enlaces_${biblioteca}})
        if(NOT DEFINED capa_${enlace})
            if(biblioteca MATCHES "_reglas$" AND enlace MATCHES "^Qt6::" AND NOT enlace MATCHES "^Qt6::(Core|Sql)$")
                falta("${biblioteca} links ${enlace}: a rule library links Qt Core and Qt Sql only")
            endif()
            continue()
        endif()
        if(capa_${biblioteca} EQUAL 3 AND capa_${enlace} EQUAL 3)
            falta("${biblioteca} links ${enlace}: an area never links another area")
        elseif(NOT capa_${enlace} LESS capa_${biblioteca}
               AND NOT (biblioteca STREQUAL "core" AND enlace STREQUAL "core_reglas")
               AND NOT (biblioteca STREQUAL "documentos" AND enlace STREQUAL "documentos_reglas"))
            falta("${biblioteca} links ${enlace}: ${enlace} is not below ${biblioteca}")
        endif()
        if(biblioteca MATCHES "_reglas$" AND NOT enlace MATCHES "_reglas$")
            falta("${biblioteca} links ${enlace}: a rule library links only the rule libraries below it")
        endif()
    endforeach()
endforeach()

# ---- money rounded by the server ----
# ROUND() on a DOUBLE rounds a half to the even cent on the server, where the program rounds it away from
# zero: an amount in SQL text is rounded only through TQ_SQL_CENTIMOS / SqlCentimos (core/redondeo_sql.h),
# which round the DECIMAL value. Any other round( is a fault, wherever the SQL text stands: in any case of
# letters, on a line of a statement written over several lines (a raw string's inner lines hold no
# quote), in a test's or a benchmark's statement, in a .sql file. Only the macro's own definition spells
# it. C++ rounds through std::round, std::llround or qRound, which this never matches.
set(fuentes_sql "")
foreach(carpeta ${carpetas} tests bench scripts)
    file(GLOB_RECURSE estas RELATIVE ${RAIZ} ${RAIZ}/${carpeta}/*.cpp ${RAIZ}/${carpeta}/*.h ${RAIZ}/${carpeta}/*.sql)
    list(APPEND fuentes_sql ${estas})
endforeach()
foreach(fuente ${fuentes_sql})
    file(STRINGS ${RAIZ}/${fuente} lineas REGEX "[Rr][Oo][Uu][Nn][Dd][ \t]*\\(")
    foreach(linea ${lineas})
        if(linea MATCHES "^[ \t]*(//|--)"
           OR (fuente STREQUAL "core/redondeo_sql.h" AND linea MATCHES "^#define TQ_SQL_CENTIMOS\\("))
            continue()
        endif()
        if(linea MATCHES "(^|[^A-Za-z0-9_:.])[Rr][Oo][Uu][Nn][Dd][ \t]*\\(")
            string(STRIP "${linea}" texto)
            falta("${fuente} rounds in SQL with round(: use TQ_SQL_CENTIMOS or SqlCentimos (${texto})")
        endif()
    endforeach()
endforeach()

if(faltas)
    message(FATAL_ERROR "Layering broken:\n${faltas}")
endif()
message(STATUS "Layering kept: the includes and links of platform, core, documentos, the areas and app")
