# Helpers for the shipped data files and pictures.
#
# Pictures are authored as SVG under assets/image/src and rendered at build time
# to the PNG names the program uses; see assets/CMakeLists.txt.

# The host tool that renders one SVG file to PNG.
function(velantro_add_svg_render)
    if(TARGET svg_render)
        return()
    endif()
    add_executable(svg_render ${PROJECT_SOURCE_DIR}/tools/svg_render/main.cpp)
    target_link_libraries(svg_render PRIVATE Qt6::Gui Qt6::Svg)
    set_target_properties(svg_render PROPERTIES AUTOMOC OFF RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
    velantro_warnings(svg_render)
endfunction()

# Renders every <src_dir>/<path>.svg to <out_dir>/image/<path>.png and adds the
# results to `target` as ":/assets/image/<path>.png". After SIZED, pairs of a
# picture (<path>.svg) and a size (<width>x<height>) also add that picture as
# shown at that size, ":/sized/<width>x<height>/assets/image/<path>.png", which
# vxPicture takes instead of scaling the large one (the views that the first
# frame shows are drawn without decoding and scaling their pictures).
function(velantro_render_pictures target src_dir out_dir)
    cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "SIZED")
    velantro_add_svg_render()
    file(GLOB_RECURSE svg_files CONFIGURE_DEPENDS RELATIVE ${src_dir} ${src_dir}/*.svg)
    set(rendered "")
    set(sized "")
    set(drawings "")
    set(renamed_drawings "")
    foreach(rel IN LISTS svg_files)
        string(REGEX REPLACE "\\.svg$" ".png" png_rel "${rel}")
        # rcc reads its file list as XML and Qt writes the names unescaped, so a
        # name with "&" is rendered under a plain file name and given its real
        # resource name as an escaped alias.
        string(REPLACE "&" "_and_" file_rel "${png_rel}")
        set(out "${out_dir}/image/${file_rel}")
        if(NOT file_rel STREQUAL png_rel)
            string(REPLACE "&" "&amp;" alias "image/${png_rel}")
            set_source_files_properties("${out}" PROPERTIES QT_RESOURCE_ALIAS "${alias}")
        endif()
        set(outputs "${out}")
        set(size_args "")
        set(i 0)
        list(LENGTH arg_SIZED sized_count)
        while(i LESS sized_count)
            list(GET arg_SIZED ${i} sized_rel)
            math(EXPR j "${i} + 1")
            list(GET arg_SIZED ${j} size)
            if(sized_rel STREQUAL rel)
                set(sized_out "${out_dir}/sized/${size}/assets/image/${file_rel}")
                list(APPEND outputs "${sized_out}")
                list(APPEND size_args "${size}" "${sized_out}")
                list(APPEND sized "${sized_out}")
            endif()
            math(EXPR i "${i} + 2")
        endwhile()
        # A sanitizer build also instruments the tool; font libraries keep
        # caches that the leak checker would report, failing the build.
        add_custom_command(OUTPUT ${outputs}
            COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
                    $<TARGET_FILE:svg_render> "${src_dir}/${rel}" "${out}" ${size_args}
            DEPENDS svg_render "${src_dir}/${rel}"
            COMMENT "Rendering picture ${png_rel}"
            VERBATIM)
        list(APPEND rendered "${out}")
        # The drawing itself, for the program to draw at the screen's density.
        if(file_rel STREQUAL png_rel)
            list(APPEND drawings "${src_dir}/${rel}")
        else()
            string(REPLACE "&" "_and_" drawing_rel "${rel}")
            configure_file("${src_dir}/${rel}" "${out_dir}/svg/${drawing_rel}" COPYONLY)
            string(REPLACE "&" "&amp;" alias "${rel}")
            set_source_files_properties("${out_dir}/svg/${drawing_rel}" PROPERTIES QT_RESOURCE_ALIAS "${alias}")
            list(APPEND renamed_drawings "${out_dir}/svg/${drawing_rel}")
        endif()
    endforeach()
    if(drawings)
        qt_add_resources(${target} "velantro_drawings" PREFIX "/svg/assets/image" BASE "${src_dir}" FILES ${drawings})
    endif()
    if(renamed_drawings)
        qt_add_resources(${target} "velantro_renamed_drawings" PREFIX "/svg/assets/image" BASE "${out_dir}/svg" FILES ${renamed_drawings})
    endif()
    if(rendered)
        qt_add_resources(${target} "velantro_pictures" PREFIX "/assets" BASE "${out_dir}" FILES ${rendered})
    endif()
    if(sized)
        qt_add_resources(${target} "velantro_sized_pictures" PREFIX "/sized" BASE "${out_dir}/sized" FILES ${sized})
    endif()
endfunction()

# Globbed source lists change when files are added; make the target's moc step
# depend on a file that records the list, so a new Q_OBJECT header is always
# picked up by an incremental build.
function(velantro_track_sources target)
    string(JOIN "\n" listing ${ARGN})
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    file(CONFIGURE OUTPUT ${stamp} CONTENT "${listing}\n")
    set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${stamp})
endfunction()
