#!/usr/bin/env bash
# Fails when a comment, a test or a file name in the sources speaks of the
# written design the game was built from rather than of the game: its
# chapters by number, its numbered sections (a titled section word with its
# number, or that word as a title in prose), its name or its file names.
# Comments say why the code is as it is, in the game's own words; a reader
# of the code has only the code.
#
# What counts: in any text file, a section number or the design's file
# names; in comments (after //, or inside /* */, or after # in scripts and
# CMake files, or after -- in Lua), the design's name and its section word,
# capitalised, used as a title: after an article, a possessive or a word
# such as "each", or before a verb such as "say" or "name". Code words are
# left alone ("struct Parts", a variable named for a format's conversion),
# and so are the game's own parts ("parts of the body", "the parts of a
# unit"), which are written in lower case.
#
# Usage: check-game-words.sh [ROOT]   (ROOT: a checkout, default this one)
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
folders=(src tests tools fuzz bench)
present=()
for folder in "${folders[@]}"; do [ -d "$root/$folder" ] && present+=("$folder"); done
if [ "${#present[@]}" -eq 0 ]; then
  echo "check-game-words: no source folders under $root" >&2
  exit 2
fi
# The table of cases holds the words the check looks for; the check itself
# (its patterns and the reasons it prints) passes on its own text.
self='^tests/tools/check-game-words/.*$'
cd "$root" || exit 2
bad=0
# File and folder names first. Names travel NUL-separated throughout, so a
# blank or a quote in one cannot split it.
while IFS= read -r -d '' path; do
  [[ "$path" =~ $self ]] && continue
  if [[ "$path" =~ [Pp]iece-?0[0-9]|[Ss]pec(ification)?s?([^a-z]|$)|(^|[^A-Za-z])Parts?[-_]?[0-9] ]]; then
    echo "$path: the file's name speaks of the design, not the game" >&2
    bad=1
  fi
done < <(find "${present[@]}" -type f -not -path '*/corpus/*' -print0 | sort -z)
# Then the text of every text file outside the fuzz corpora.
found=$(find "${present[@]}" -type f -not -path '*/corpus/*' -print0 | sort -z | grep -zvE "$self" |
  xargs -0 -r grep -IlZE '.' 2>/dev/null |
  xargs -0 -r awk '
    FNR == 1 {
      inBlock = 0
      scriptStyle = FILENAME ~ /(\.sh|\.cmake|CMakeLists\.txt|\.py|\.txt|\.ini|\.expected)$/
      luaStyle = FILENAME ~ /\.lua$/
    }
    function commentOf(line,    at, text, rest) {
      text = ""
      if (inBlock) {
        at = index(line, "*/")
        if (at == 0) return line
        text = substr(line, 1, at)
        line = substr(line, at + 2)
        inBlock = 0
      }
      # "//" after a colon is an address ("http://"), not a comment.
      if (match(line, /(^|[^:])\/\//)) return text " " substr(line, RSTART)
      at = index(line, "/*")
      if (at > 0) {
        rest = substr(line, at)
        if (index(rest, "*/") == 0) inBlock = 1
        return text " " rest
      }
      if (scriptStyle && match(line, /(^|[ \t])#/)) return text " " substr(line, RSTART)
      if (luaStyle && match(line, /--/)) return text " " substr(line, RSTART)
      return text
    }
    {
      line = $0
      why = ""
      if (line ~ /[Pp]iece-?0[0-9]|overview\.md/) why = "names the design'"'"'s files"
      else if (line ~ /(^|[^A-Za-z])Parts?[ _]?[0-9]+[._][0-9]+/) why = "cites a numbered section"
      else {
        comment = commentOf(line)
        lower = tolower(comment)
        if (lower ~ /(^|[^a-z])spec(s|ification|ifications)?([^a-z]|$)/) why = "names the design in a comment"
        else if (comment ~ /(^|[^A-Za-z])([Tt]he|[Tt]heir|[Ii]ts|[Aa]n?|[Tt]his|[Tt]hat|[Tt]hese|[Tt]hose|[Ee]ach|[Ee]very|[Oo]ther|[Ww]hich|[Ww]hose|[Oo]ur|[Ss]ome|[Aa]ny|[Oo]ne) Parts?([^A-Za-z]|$)/)
          why = "uses the design'"'"'s section word as a title in a comment"
        else if (comment ~ /(^|[^A-Za-z])Parts? (say|says|said|name|names|named|list|lists|listed|leave|leaves|left|give|gives|set|sets|decide|decides|describe|describes|call|calls|require|requires|ask|asks)([^a-z]|$)/)
          why = "uses the design'"'"'s section word as a title in a comment"
      }
      if (why != "") print FILENAME ":" FNR ": " why ": " line
    }
  ')
if [ -n "$found" ]; then
  printf '%s\n' "$found" >&2
  bad=1
fi
exit $bad
