# The layering rules, checked over the build itself (ctest -R capas):
#   platform, core, documentos, the areas, app: the objects of a folder's targets reach only headers of
#   what lies below it, and its libraries link only what lies below it; an area never reaches or links
#   another area; the rule libraries (core_reglas, documentos_reglas) reach only rule headers and no Qt
#   Gui or Widgets; the main window's header is reached only from core/inicio/.
# What an object reaches is what the compiler read to build it, as the build recorded it (Ninja's log of
# each object's headers): a header named through a macro counts, text the preprocessor skips does not.
# Each library is linked once more by itself, every object of it with only what it links (cmake/
# capas.cmake): a function of a higher layer or of another area that it calls, however declared, is left
# undefined there. Its headers go into that link too, compiled with all their inline code: an inline
# function of a lower layer's header that calls up is caught even where only the higher layer calls it.
# Two rules are about the text itself: a project header is included by its path from the root, never
# relative to the including file; no SQL text anywhere in the sources, tests or benchmarks rounds an
# amount with round( but through TQ_SQL_CENTIMOS.
# Run after the build as: cmake -DRAIZ=<source dir> -DCONSTRUCCION=<build dir> -P capas.cmake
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

# The link graph, the rule libraries' sources and the build's tool, written by the configure step.
include(${CONSTRUCCION}/capas_enlaces.cmake)

# ---- each library linked by itself ----
# First, so that the libraries are built from the sources as they stand before their record is read.
if(NOT TRABAJOS)
    set(TRABAJOS 2)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${CONSTRUCCION} --target capas_solas -j ${TRABAJOS} -- -k 0
                RESULT_VARIABLE resultado OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
if(NOT resultado EQUAL 0)
    # ld.lld: error: undefined symbol: <symbol>
    # >>> referenced by <source>
    # >>>               <object>:(<function>) in archive <folder>/lib<library>.a
    string(REPLACE "\n" ";" lineas "${salida}")
    set(sola "")
    set(vistas "")
    foreach(linea IN LISTS lineas)
        if(linea MATCHES "^FAILED: .*capas_sola_([A-Za-z_]+)")
            set(sola ${CMAKE_MATCH_1})
        elseif(linea MATCHES "undefined (symbol|reference)[^A-Za-z]*(.*)$")
            set(simbolo "${CMAKE_MATCH_2}")
        elseif(linea MATCHES "^>>> referenced by (.*)$")
            set(desde "${CMAKE_MATCH_1}")
        elseif(linea MATCHES "^>>> .*capas_cabeceras_([A-Za-z_]+)\\.dir/.*\\.o:\\((.*)\\)$" AND sola)
            # the inline code of one of the library's headers, compiled by itself (cmake/capas.cmake)
            set(biblioteca ${CMAKE_MATCH_1})
            set(desde "the inline ${CMAKE_MATCH_2} of its headers")
            string(MD5 clave "${biblioteca}|${simbolo}")
            if(NOT clave IN_LIST vistas)
                list(APPEND vistas ${clave})
                falta("${biblioteca}: ${desde} uses ${simbolo}, which neither ${biblioteca} nor what it links defines (a higher layer's or another area's)")
            endif()
        elseif(linea MATCHES "^>>> .* in archive .*lib([A-Za-z_]+)\\.a$" AND sola)
            set(biblioteca ${CMAKE_MATCH_1})
            # a symbol may hold brackets, which a list of CMake's does not take as they are
            string(MD5 clave "${biblioteca}|${simbolo}")
            if(NOT clave IN_LIST vistas)
                list(APPEND vistas ${clave})
                falta("${biblioteca}: ${desde} uses ${simbolo}, which neither ${biblioteca} nor what it links defines (a higher layer's or another area's)")
            endif()
        endif()
    endforeach()
    if(NOT vistas)
        message(FATAL_ERROR "The libraries could not be linked each by itself:\n${salida}")
    endif()
endif()

# ---- what each object reaches, as the build recorded it ----
if(NOT capas_generador MATCHES "Ninja")
    message(FATAL_ERROR "The layering check reads the headers Ninja recorded for each object: configure the build "
                        "with -G Ninja (scripts/compilar.sh does).")
endif()
# The build names a header inside the source tree relative to itself, or whole; the system's headers are
# left out but for Qt's window modules, which a rule library must never reach.
cmake_path(RELATIVE_PATH RAIZ BASE_DIRECTORY ${CONSTRUCCION} OUTPUT_VARIABLE raiz_relativa)
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" raiz_re "${RAIZ}")
execute_process(COMMAND ${capas_make} -C ${CONSTRUCCION} -t deps
                COMMAND grep -E "^[^ ]|^    [^/]|^    ${raiz_re}/|/Qt(Gui|Widgets|PrintSupport)/"
                OUTPUT_VARIABLE registro RESULTS_VARIABLE resultados)
list(GET resultados 0 resultado)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "The build's record of headers could not be read (${capas_make} -t deps in ${CONSTRUCCION}).")
endif()
string(REPLACE "\n" ";" lineas "${registro}")
set(permitidas_core_reglas ${fuentes_core_reglas})
set(permitidas_documentos_reglas ${fuentes_core_reglas} ${fuentes_documentos_reglas})
set(objetivos_leidos "")
set(carpeta "")
foreach(linea IN LISTS lineas)
    # an object: <folder>/CMakeFiles/<target>.dir/<source>.o: #deps N, deps mtime M (VALID|STALE)
    if(linea MATCHES "^([^ ].*): #deps")
        set(objeto "${CMAKE_MATCH_1}")
        set(carpeta "")
        set(fuente "")
        set(primera TRUE)
        if(objeto MATCHES "^([^/]+)/CMakeFiles/([^/]+)\\.dir/")
            set(carpeta ${CMAKE_MATCH_1})
            set(objetivo ${CMAKE_MATCH_2})
        elseif(objeto MATCHES "^CMakeFiles/capas_cabeceras_([A-Za-z_]+)\\.dir/")
            # a library's headers compiled alone (cmake/capas.cmake) reach what they reach whoever includes
            # them: a header only a higher layer includes, a template no source of its own instantiates
            set(objetivo ${CMAKE_MATCH_1})
            string(REGEX REPLACE "_reglas$" "" carpeta "${objetivo}")
            if(carpeta STREQUAL "registro_ventanas")
                set(carpeta app)
            endif()
        endif()
        if(carpeta AND NOT DEFINED capa_${carpeta})
            set(carpeta "")
        endif()
        if(carpeta)
            list(APPEND objetivos_leidos ${objetivo})
            if(linea MATCHES "\\(STALE\\)$")
                falta("the build's record of ${objeto}'s headers is out of date: build before the layering check")
            endif()
        endif()
        continue()
    endif()
    if(NOT carpeta)
        continue()
    endif()
    string(STRIP "${linea}" ruta)
    # the first file of an object is its source: the tree's own, or one the build generated (Qt's moc
    # output for the folder's own headers, its resources), which stands under the object's name. The
    # record names it whole, or relative to the build (as when the compiler cache rewrites the paths);
    # the build may lie inside the tree, and what stands in it is generated either way.
    if(primera)
        set(primera FALSE)
        set(fuente "${objeto}")
        set(generada TRUE)
        if(IS_ABSOLUTE "${ruta}")
            cmake_path(IS_PREFIX RAIZ "${ruta}" NORMALIZE dentro)
            cmake_path(IS_PREFIX CONSTRUCCION "${ruta}" NORMALIZE generado)
            if(dentro AND NOT generado)
                cmake_path(RELATIVE_PATH ruta BASE_DIRECTORY ${RAIZ} OUTPUT_VARIABLE fuente)
                set(generada FALSE)
            endif()
        else()
            string(LENGTH "${raiz_relativa}/" largo)
            string(SUBSTRING "${ruta}" 0 ${largo} principio)
            if(principio STREQUAL "${raiz_relativa}/")
                string(SUBSTRING "${ruta}" ${largo} -1 fuente)
                set(generada FALSE)
            endif()
        endif()
        continue()
    endif()
    if(ruta MATCHES "/Qt(Gui|Widgets|PrintSupport)/")
        if(objetivo MATCHES "_reglas$")
            falta("${fuente} (${objetivo}) reaches ${ruta}: a rule library links Qt Core and Qt Sql only")
        endif()
        continue()
    endif()
    # the source tree's own files, named from its root; what the build generates is not
    if(IS_ABSOLUTE "${ruta}")
        cmake_path(IS_PREFIX RAIZ "${ruta}" NORMALIZE dentro)
        cmake_path(IS_PREFIX CONSTRUCCION "${ruta}" NORMALIZE generado)
        if(NOT dentro OR generado)
            continue()
        endif()
        cmake_path(RELATIVE_PATH ruta BASE_DIRECTORY ${RAIZ} OUTPUT_VARIABLE incluido)
    else()
        string(LENGTH "${raiz_relativa}/" largo)
        string(SUBSTRING "${ruta}" 0 ${largo} principio)
        if(NOT principio STREQUAL "${raiz_relativa}/")
            continue()
        endif()
        string(SUBSTRING "${ruta}" ${largo} -1 incluido)
    endif()
    string(REGEX MATCH "^[^/]+" destino "${incluido}")
    if(NOT DEFINED capa_${destino})
        continue()
    endif()
    if(NOT destino STREQUAL carpeta AND NOT capa_${destino} LESS capa_${carpeta})
        if(capa_${carpeta} EQUAL 3 AND capa_${destino} EQUAL 3)
            falta("${fuente} reaches ${incluido}: an area never includes another area")
        else()
            falta("${fuente} reaches ${incluido}: ${destino} is not below ${carpeta}")
        endif()
    endif()
    if(objetivo MATCHES "_reglas$" AND NOT incluido IN_LIST permitidas_${objetivo})
        falta("${fuente} (${objetivo}) reaches ${incluido}, which is not a rule header")
    endif()
    if(incluido STREQUAL "core/inicio/MDI_ppal.h" AND NOT generada AND NOT fuente MATCHES "^core/inicio/")
        falta("${fuente} reaches core/inicio/MDI_ppal.h: the main window is reached through core/ventanas.h")
    endif()
endforeach()
foreach(biblioteca platform core_reglas core documentos_reglas documentos ${areas})
    if(NOT biblioteca IN_LIST objetivos_leidos)
        falta("the build holds no record of ${biblioteca}'s headers: build it before the layering check")
    endif()
endforeach()

# ---- how a project header is named ----
# A quoted include is looked for next to its file first: one that finds a project header there (a
# relative path, "../sales/x.h" or "x.h") hides which folder it reaches into.
foreach(carpeta ${carpetas})
    file(GLOB_RECURSE fuentes RELATIVE ${RAIZ} ${RAIZ}/${carpeta}/*.cpp ${RAIZ}/${carpeta}/*.h)
    foreach(fuente ${fuentes})
        file(STRINGS ${RAIZ}/${fuente} lineas REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        cmake_path(GET fuente PARENT_PATH junto)
        foreach(linea ${lineas})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" incluido "${linea}")
            cmake_path(APPEND junto "${incluido}" OUTPUT_VARIABLE relativo)
            cmake_path(NORMAL_PATH relativo)
            if(EXISTS ${RAIZ}/${relativo} AND NOT relativo STREQUAL incluido AND NOT relativo MATCHES "^\\.\\./")
                falta("${fuente} includes \"${incluido}\": write a project header from the root (${relativo})")
            endif()
        endforeach()
    endforeach()
endforeach()

# ---- namespaces of a higher layer or of another area ----
# A lower layer's code that names a higher layer's namespace (its function declared by hand and called from
# a template no source of the lower layer instantiates, which no link can catch) or another area's. Each
# namespace belongs to the folders that open it; a file may name one that its own folder or a lower layer
# opens in its sources. Qt's, the standard library's and other outside namespaces are no folder's, and are
# not looked at.
foreach(carpeta ${carpetas})
    file(GLOB_RECURSE fuentes RELATIVE ${RAIZ} ${RAIZ}/${carpeta}/*.cpp ${RAIZ}/${carpeta}/*.h ${RAIZ}/${carpeta}/*.hpp
         ${RAIZ}/${carpeta}/*.hh ${RAIZ}/${carpeta}/*.hxx)
    set(fuentes_de_${carpeta} ${fuentes})
    # where its functions are defined: a header declaring another layer's function by hand opens its
    # namespace too, and must not make it its own
    list(FILTER fuentes INCLUDE REGEX "\\.cpp$")
    foreach(fuente ${fuentes})
        file(STRINGS ${RAIZ}/${fuente} lineas REGEX "namespace[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*\\{")
        foreach(linea ${lineas})
            string(REGEX MATCHALL "namespace[ \t]+[A-Za-z_][A-Za-z0-9_]*" abiertos "${linea}")
            foreach(abierto ${abiertos})
                string(REGEX REPLACE "namespace[ \t]+" "" ns "${abierto}")
                if(NOT carpeta IN_LIST dueno_ns_${ns})
                    list(APPEND dueno_ns_${ns} ${carpeta})
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()
foreach(carpeta ${carpetas})
    foreach(fuente ${fuentes_de_${carpeta}})
        file(STRINGS ${RAIZ}/${fuente} lineas REGEX "[A-Za-z_][A-Za-z0-9_]*[ \t]*::|namespace[ \t]+[A-Za-z_]")
        set(nombrados "")
        foreach(linea ${lineas})
            # what a comment says is not code
            string(REGEX REPLACE "//.*$" "" linea "${linea}")
            string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*[ \t]*::|namespace[ \t]+[A-Za-z_][A-Za-z0-9_]*" usos "${linea}")
            foreach(uso ${usos})
                string(REGEX REPLACE "^namespace[ \t]+|[ \t]*::$" "" ns "${uso}")
                list(APPEND nombrados ${ns})
            endforeach()
        endforeach()
        list(REMOVE_DUPLICATES nombrados)
        foreach(ns ${nombrados})
            if(NOT DEFINED dueno_ns_${ns})
                continue()
            endif()
            set(alcanzable FALSE)
            foreach(dueno ${dueno_ns_${ns}})
                if(dueno STREQUAL carpeta OR capa_${dueno} LESS capa_${carpeta})
                    set(alcanzable TRUE)
                endif()
            endforeach()
            if(NOT alcanzable)
                falta("${fuente} names the namespace ${ns}, which only ${dueno_ns_${ns}} open: not below ${carpeta}")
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
message(STATUS "Layering kept: what the objects of platform, core, documentos, the areas and app reach and link")
