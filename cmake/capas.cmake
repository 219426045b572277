# What the layering check (tests/capas.cmake) reads of the build: what each library links, the rule
# libraries' sources, and a link of each library by itself.
#
# The link of a library by itself holds every object of the library and, to resolve them, only what the
# library links (its own link graph, below it): a function of a higher layer or of another area that
# one of its sources calls, declared by hand or reached any other way, is an undefined symbol there.
# The link holds the library's headers too: each compiled alone with every inline function it defines
# kept, so that inline code of a lower layer's header that calls into a higher layer is caught even when
# only that higher layer calls it.
set(capas_bibliotecas platform core_reglas core documentos_reglas documentos catalogue sales restaurant money purchases
                      backoffice reports maintenance quotations registro_ventanas)

set(capas_texto "")
foreach(biblioteca ${capas_bibliotecas})
    get_target_property(enlaces ${biblioteca} LINK_LIBRARIES)
    string(APPEND capas_texto "set(enlaces_${biblioteca} \"${enlaces}\")\n")
    if(biblioteca MATCHES "_reglas$")
        get_target_property(fuentes ${biblioteca} SOURCES)
        get_target_property(carpeta ${biblioteca} SOURCE_DIR)
        set(relativas "")
        foreach(f ${fuentes})
            cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY ${carpeta})
            cmake_path(RELATIVE_PATH f BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
            list(APPEND relativas ${f})
        endforeach()
        string(APPEND capas_texto "set(fuentes_${biblioteca} \"${relativas}\")\n")
    endif()
endforeach()
string(APPEND capas_texto "set(capas_generador \"${CMAKE_GENERATOR}\")\nset(capas_make \"${CMAKE_MAKE_PROGRAM}\")\n")
file(WRITE ${PROJECT_BINARY_DIR}/capas_enlaces.cmake "${capas_texto}")

file(WRITE ${PROJECT_BINARY_DIR}/capas_vacio.cpp "int main() { return 0; }\n")
add_custom_target(capas_solas)
foreach(biblioteca ${capas_bibliotecas})
    add_executable(capas_sola_${biblioteca} EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/capas_vacio.cpp)
    target_link_libraries(capas_sola_${biblioteca} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${biblioteca}>")
    add_dependencies(capas_solas capas_sola_${biblioteca})

    # the library's headers, all in one source (Qt's inline code, kept too, is compiled once a library)
    get_target_property(fuentes ${biblioteca} SOURCES)
    get_target_property(carpeta ${biblioteca} SOURCE_DIR)
    set(cabeceras "")
    foreach(f ${fuentes})
        if(f MATCHES "\\.(h|hh|hpp|hxx)$")
            cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY ${carpeta})
            cmake_path(RELATIVE_PATH f BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
            string(APPEND cabeceras "#include \"${f}\"\n")
        endif()
    endforeach()
    if(cabeceras)
        set(fuente ${PROJECT_BINARY_DIR}/capas/${biblioteca}_cabeceras.cpp)
        file(CONFIGURE OUTPUT ${fuente} CONTENT "${cabeceras}")
        add_library(capas_cabeceras_${biblioteca} OBJECT EXCLUDE_FROM_ALL ${fuente})
        target_link_libraries(capas_cabeceras_${biblioteca} PRIVATE ${biblioteca})
        # as the library's own sources see them; unoptimised, since only the references count
        target_include_directories(capas_cabeceras_${biblioteca} BEFORE
                                   PRIVATE $<TARGET_PROPERTY:${biblioteca},INCLUDE_DIRECTORIES>)
        target_compile_definitions(capas_cabeceras_${biblioteca}
                                   PRIVATE $<TARGET_PROPERTY:${biblioteca},COMPILE_DEFINITIONS>)
        target_compile_options(capas_cabeceras_${biblioteca} PRIVATE -O0 -fkeep-inline-functions)
        set_target_properties(capas_cabeceras_${biblioteca} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        target_sources(capas_sola_${biblioteca} PRIVATE $<TARGET_OBJECTS:capas_cabeceras_${biblioteca}>)
    endif()
endforeach()
