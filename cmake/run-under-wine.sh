#!/bin/sh
# Runs a cross-built Windows program under Wine, for ctest. The first call
# starts Wine's server to stay a minute after its last program has ended:
# with the default few seconds it can be going away just as a test starts,
# which then fails with "recvmsg: Connection reset by peer".
wineserver -p60 2>/dev/null || true  # exits at once when one is running
exec wine "$@"
