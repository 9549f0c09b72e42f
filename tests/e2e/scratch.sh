# Shared start of the end-to-end tests that run the program without a terminal: a scratch folder
# of their own, removed when the test ends, and fail(), which reports and ends the test.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
