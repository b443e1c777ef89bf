# Checks the browser build's ad ids (TREVLO_WEB_AD_CLIENT, TREVLO_WEB_AD_BANNER_SLOT):
# empty for a build without adverts, else the publisher's ca-pub- and 16
# digits and a display unit of 10 digits. Included by web/CMakeLists.txt;
#   cmake -DTREVLO_WEB_AD_CLIENT=... -DTREVLO_WEB_AD_BANNER_SLOT=... -P cmake/check_ad_settings.cmake
# checks them alone.
set(digits16 "[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]")
if(NOT "${TREVLO_WEB_AD_CLIENT}" STREQUAL "" AND NOT "${TREVLO_WEB_AD_CLIENT}" MATCHES "^ca-pub-${digits16}$")
  message(FATAL_ERROR "TREVLO_WEB_AD_CLIENT is \"${TREVLO_WEB_AD_CLIENT}\": a publisher id is ca-pub- and 16 digits")
endif()
if(NOT "${TREVLO_WEB_AD_BANNER_SLOT}" STREQUAL "" AND NOT "${TREVLO_WEB_AD_BANNER_SLOT}" MATCHES "^[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
  message(FATAL_ERROR "TREVLO_WEB_AD_BANNER_SLOT is \"${TREVLO_WEB_AD_BANNER_SLOT}\": a display unit is 10 digits")
endif()
if("${TREVLO_WEB_AD_CLIENT}" STREQUAL "" AND NOT "${TREVLO_WEB_AD_BANNER_SLOT}" STREQUAL "")
  message(FATAL_ERROR "TREVLO_WEB_AD_BANNER_SLOT needs TREVLO_WEB_AD_CLIENT")
endif()
if(NOT "${TREVLO_WEB_AD_CLIENT}" STREQUAL "" AND "${TREVLO_WEB_AD_BANNER_SLOT}" STREQUAL "")
  message(FATAL_ERROR "TREVLO_WEB_AD_CLIENT needs TREVLO_WEB_AD_BANNER_SLOT, the banner's unit")
endif()
