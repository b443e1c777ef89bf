#!/usr/bin/env bash
# The browser build's ad ids: empty, or of the network's forms; any other
# value fails the configure step with a message naming the setting.
set -uo pipefail
check="$1/cmake/check_ad_settings.cmake"
fail=0
run() { cmake "$@" -P "$check" 2>&1; }
for good in "" "-DTREVLO_WEB_AD_CLIENT=ca-pub-0123456789012345 -DTREVLO_WEB_AD_BANNER_SLOT=0123456789"; do
  # shellcheck disable=SC2086
  out=$(run $good) || { echo "refused $good: $out"; fail=1; }
done
while IFS='|' read -r client slot named; do
  out=$(run "-DTREVLO_WEB_AD_CLIENT=$client" "-DTREVLO_WEB_AD_BANNER_SLOT=$slot") &&
    { echo "took client '$client' slot '$slot'"; fail=1; continue; }
  [[ "$out" == *"$named"* ]] || { echo "client '$client' slot '$slot': no word of $named: $out"; fail=1; }
done <<'CASES'
ca-pub-123|0123456789|TREVLO_WEB_AD_CLIENT
pub-0123456789012345|0123456789|TREVLO_WEB_AD_CLIENT
ca-pub-01234567890123456|0123456789|TREVLO_WEB_AD_CLIENT
ca-pub-0123456789012345|123|TREVLO_WEB_AD_BANNER_SLOT
ca-pub-0123456789012345|01234567890|TREVLO_WEB_AD_BANNER_SLOT
ca-pub-0123456789012345||TREVLO_WEB_AD_BANNER_SLOT
|0123456789|TREVLO_WEB_AD_CLIENT
ca-pub-0123456789012345;x|0123456789|TREVLO_WEB_AD_CLIENT
CASES
exit $fail
