# Helpers for the shipped data files and pictures.
#
# Pictures are authored as SVG under assets/image/src and rendered at build time
# to the PNG names the program uses; see assets/CMakeLists.txt.
