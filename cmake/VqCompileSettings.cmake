# One place for the language level, warnings and strict Qt macros; every target links it.
add_library(vq_compile_settings INTERFACE)
target_compile_features(vq_compile_settings INTERFACE cxx_std_20)
target_compile_options(vq_compile_settings INTERFACE -Wall -Wextra)
if(VQ_WERROR)
    target_compile_options(vq_compile_settings INTERFACE -Werror)
endif()
# A sanitizer build (docs/ARCHITECTURE.md): every project target, tests included, built with
# AddressSanitizer and UndefinedBehaviorSanitizer; any report fails the test that made it.
if(VQ_SANITIZE)
    set(_vq_sanitize -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow
        -fno-omit-frame-pointer)
    target_compile_options(vq_compile_settings INTERFACE ${_vq_sanitize})
    target_link_options(vq_compile_settings INTERFACE ${_vq_sanitize})
endif()
target_compile_definitions(vq_compile_settings INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_KEYWORDS)

# A library made of every source in one folder (not its subfolders).
function(vq_add_library name dir)
    file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
    if(NOT _srcs) # a layer not written yet still links
        set(_empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
        # Written only when it changes, so that configuring again rebuilds nothing.
        file(CONFIGURE OUTPUT ${_empty} CONTENT "// This layer has no code yet.\n")
        set(_srcs ${_empty})
    endif()
    add_library(${name} STATIC ${_srcs})
    target_include_directories(${name} PUBLIC ${dir})
    target_link_libraries(${name} PUBLIC vq_compile_settings ${ARGN})
    # Qt's headers are most of every compile: each library parses them once. Only without
    # ccache: a precompiled header carries its build folder's path, so objects built on it
    # could not be shared between clones (CI's fresh clone included).
    if(VQ_PCH AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
        if(name MATCHES "_core$")
            target_precompile_headers(${name} PRIVATE <QObject> <QString> <QStringList> <QHash> <QUrl>
                <QJsonObject> <QJsonArray> <QJsonDocument> <QJsonValue> <QPointer> <functional>)
        else()
            target_precompile_headers(${name} PRIVATE <QObject> <QString> <QStringList> <QHash> <QUrl>
                <QJsonObject> <QJsonArray> <QJsonDocument> <QJsonValue> <QPointer> <functional>
                <QWidget> <QLabel> <QPushButton> <QLineEdit> <QPainter> <QMouseEvent> <QBoxLayout>
                <QScrollArea> <QTimer>)
        endif()
    endif()
endfunction()
