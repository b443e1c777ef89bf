# The app's build-time settings, one cache string each, written into
# generated/app/config.h for every build of the app (this machine's and the
# browser's). Change one with -DNAME=VALUE.
set(TREVLO_COMPANION_URL "https://play.google.com/store/apps/details?id=com.morvane.legworkout" CACHE STRING "Companion-app store link")
set(TREVLO_SOCIAL_PAGE_URL "https://www.facebook.com/morvane" CACHE STRING "The maker's social page")
set(TREVLO_IOS_MORE_APPS_URL "https://apps.apple.com/us/developer/morvane/id1000000000" CACHE STRING "iOS more-apps store link")
set(TREVLO_ANDROID_MORE_APPS_URL "https://play.google.com/store/apps/developer?id=Morvane" CACHE STRING "Android more-apps store link")
set(TREVLO_PICTURE_HOST "https://www.morvane.com" CACHE STRING "Host of the post's picture")
set(TREVLO_STORE_LISTING_URL "https://play.google.com/store/apps/details?id=com.morvane.trevlosquats" CACHE STRING "This app's store listing")
set(TREVLO_AD_IOS_BANNER "ca-app-pub-3940256099942544/2934735716" CACHE STRING "iOS banner ad unit")
set(TREVLO_AD_IOS_INTERSTITIAL "ca-app-pub-3940256099942544/4411468910" CACHE STRING "iOS interstitial ad unit")
set(TREVLO_AD_OTHER_BANNER "ca-app-pub-3940256099942544/6300978111" CACHE STRING "Banner ad unit elsewhere")
set(TREVLO_AD_OTHER_INTERSTITIAL "ca-app-pub-3940256099942544/1033173712" CACHE STRING "Interstitial ad unit elsewhere")
configure_file(${PROJECT_SOURCE_DIR}/app/config.h.in ${PROJECT_BINARY_DIR}/generated/app/config.h @ONLY)
