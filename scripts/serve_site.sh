# Sourced by the scripts that open the web build in a browser.
# serve_site FOLDER LOG: serves FOLDER on 127.0.0.1 at a free port that the server picks
# (python3's http.server, its log in LOG); sets site_server (its process) and site_port.
serve_site() {
  python3 -m http.server 0 --bind 127.0.0.1 --directory "$1" >"$2" 2>&1 &
  site_server=$!
  site_port=""
  for _ in $(seq 1 50); do
    site_port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$2" | head -n 1)
    [ -n "$site_port" ] && return 0
    sleep 0.1
  done
  echo "the file server did not start:" >&2
  cat "$2" >&2
  return 1
}
