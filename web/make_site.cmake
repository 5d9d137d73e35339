# Assembles the site in SITE: the page, the module, the logo and icons, the manifest, and a
# service worker that lists every file with its digest and names its cache by the build.
#   cmake -DSOURCE=web/page -DMODULE=dir/of/zelmo-web -DARTWORK=artwork -DSITE=out -P make_site.cmake
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}/icons")
file(COPY "${SOURCE}/index.html" "${SOURCE}/zelmo.js" "${SOURCE}/zelmo.css" "${SOURCE}/sheet.js"
    "${SOURCE}/sheet.css" DESTINATION "${SITE}")
file(COPY "${MODULE}/zelmo-web.js" "${MODULE}/zelmo-web.wasm" DESTINATION "${SITE}")
file(COPY "${ARTWORK}/logo.png" DESTINATION "${SITE}")
foreach(size 16 32 48 64 128 256)
    file(COPY "${ARTWORK}/zelmo-${size}.png" DESTINATION "${SITE}/icons")
endforeach()
# The manifest's names are the form's own: its caption and the application's title.
execute_process(
    COMMAND node -e "require(process.argv[1])({view: {}, wasmBinary: require('fs').readFileSync(process.argv[2])}).then((m) => { const t = m.zelmo.tables(); process.stdout.write(t.form.caption + '\\n' + t.appTitle); })" "${MODULE}/zelmo-web.js" "${MODULE}/zelmo-web.wasm"
    OUTPUT_VARIABLE names RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "could not read the form's tables from ${MODULE}/zelmo-web.js")
endif()
string(REPLACE "\n" ";" names "${names}")
list(GET names 0 ZELMO_CAPTION)
list(GET names 1 ZELMO_TITLE)
configure_file("${SOURCE}/manifest.webmanifest.in" "${SITE}/manifest.webmanifest" @ONLY)

# The start state's markup, made by the page's own script over the module built for node.
execute_process(COMMAND node "${CMAKE_CURRENT_LIST_DIR}/prerender.js" "${SITE}" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "could not write the start state into ${SITE}/index.html")
endif()

# The build's name: a digest of every file as it stands, index.html with its placeholder.
file(GLOB_RECURSE files RELATIVE "${SITE}" "${SITE}/*")
list(SORT files)
set(contents "")
foreach(f IN LISTS files)
    file(SHA256 "${SITE}/${f}" sum)
    string(APPEND contents "${f} ${sum}\n")
endforeach()
string(SHA256 hash "${contents}")
string(SUBSTRING "${hash}" 0 16 ZELMO_BUILD)
# The page asks for its files under the build's name, so that no cache in between (the
# browser's, a proxy's, the service worker's) can hand it another build's.
file(READ "${SITE}/index.html" page)
string(REPLACE "@ZELMO_BUILD@" "${ZELMO_BUILD}" page "${page}")
file(WRITE "${SITE}/index.html" "${page}")

# The service worker lists every file with its digest, which it checks each download against.
set(ZELMO_SITE_FILES "")
foreach(f IN LISTS files)
    file(SHA256 "${SITE}/${f}" sum)
    if(f STREQUAL "index.html")
        string(APPEND ZELMO_SITE_FILES "\n  ['./', '${sum}'],")
    endif()
    string(APPEND ZELMO_SITE_FILES "\n  ['${f}', '${sum}'],")
endforeach()
string(APPEND ZELMO_SITE_FILES "\n")
configure_file("${SOURCE}/sw.js.in" "${SITE}/sw.js" @ONLY)
