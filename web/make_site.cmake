# Assembles the site in SITE: the page, the module, the logo and icons, the manifest, and a
# service worker that lists every file and names its cache by their contents.
#   cmake -DSOURCE=web/page -DMODULE=dir/of/zelmo-web -DARTWORK=artwork -DSITE=out -P make_site.cmake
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

file(GLOB_RECURSE files RELATIVE "${SITE}" "${SITE}/*")
list(SORT files)
set(contents "")
set(ZELMO_SITE_FILES "'./'")
foreach(f IN LISTS files)
    file(SHA256 "${SITE}/${f}" sum)
    string(APPEND contents "${f} ${sum}\n")
    string(APPEND ZELMO_SITE_FILES ", '${f}'")
endforeach()
string(SHA256 hash "${contents}")
string(SUBSTRING "${hash}" 0 16 ZELMO_SITE_HASH)
configure_file("${SOURCE}/sw.js.in" "${SITE}/sw.js" @ONLY)
