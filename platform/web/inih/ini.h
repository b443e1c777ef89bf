/* The INI parsing entry point that platform/ini_store.cpp calls, for builds
   where the system's inih library cannot be linked (the browser build). Same
   signature and behaviour as inih's ini_parse_stream with its default
   options; implemented in platform/web/ini_parse.cpp. */
#ifndef TREVLO_WEB_INI_H
#define TREVLO_WEB_INI_H

#ifdef __cplusplus
extern "C" {
#endif

typedef int (*ini_handler)(void* user, const char* section, const char* name, const char* value);
typedef char* (*ini_reader)(char* str, int num, void* stream);

/* Returns 0 on success, else the number of the first line that did not parse
   (parsing goes on after it). */
int ini_parse_stream(ini_reader reader, void* stream, ini_handler handler, void* user);

#ifdef __cplusplus
}
#endif

#endif
