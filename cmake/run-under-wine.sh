#!/bin/sh
# Runs a cross-built Windows program under Wine, for ctest.
#
# The first call starts Wine's server to stay a minute after its last program
# has ended: with the default few seconds it can be going away just as a test
# starts, which then fails with "recvmsg: Connection reset by peer". Wine's
# own services start with the first program and live as long as the server;
# started here, with no output of ours, they hold open no pipe that ctest
# reads (it would wait for them to close it).
if wineserver -p60 </dev/null >/dev/null 2>&1; then  # fails when one is running
  wine cmd /c exit </dev/null >/dev/null 2>&1
fi
exec wine "$@"
