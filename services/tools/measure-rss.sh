#!/bin/sh
# Starts a quilbo-services binary, sends it 20 pages (French, Japanese, Russian, Hebrew and English in turn, one at
# a time; PAGES="fr" for French alone) and prints its resident memory after them, and how long the pages took.
#   services/tools/measure-rss.sh build-bench/services/quilbo-services
set -eu
binary=$1
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null 2>/dev/null || true; rm -rf "$work"' EXIT

page() {  # page NAME FONT TEXT
    pango-view --font="$2 22" --text="$3" --margin=40 -q -o "$work/$1.png"
    printf '{"input_file":"%s","input_type":"image","application_name":"quilbo","output_type":"text",' \
        "$(base64 -w0 "$work/$1.png")" > "$work/$1.json"
    printf '"application_configuration":{"hand_written_mode":false}}' >> "$work/$1.json"
}
page fr "DejaVu Sans" "Le matin, la petite ville se réveille doucement.
Les boulangers ouvrent leurs portes et l'odeur du pain
chaud se répand dans les rues encore calmes.
Une vieille dame traverse la place avec son chien,
tandis que les enfants courent vers l'école en riant."
page ja "Noto Sans CJK JP" "朝、小さな町はゆっくりと目を覚まします。
子どもたちは笑いながら学校へ走っていきます。
市場では、商人たちが果物や野菜を並べています。"
page ru "DejaVu Sans" "Сегодня хорошая погода, и дети играют в парке рядом с домом.
Утром мы пошли в магазин и купили свежий хлеб и молоко."
page he "DejaVu Sans" "שלום, זהו טקסט קצר בעברית שנכתב כדי לבדוק את זיהוי השפה של השירות.
הילדים הולכים לבית הספר בבוקר."
page en "DejaVu Sans" "The library opens at nine in the morning. Children come with their
parents to borrow books, and the librarian helps them find stories."

"$binary" --data-dir "$work/data" > "$work/out" 2> "$work/log" &
pid=$!
for _ in $(seq 50); do grep -q listening "$work/out" 2>/dev/null && break; sleep 0.1; done
url=$(sed -n 's/.*listening on //p' "$work/out")
start=$(date +%s.%N)
pages=${PAGES:-fr ja ru he en}
count=0
while [ "$count" -lt 20 ]; do
    for name in $pages; do
        [ "$count" -lt 20 ] || break
        count=$((count + 1))
        curl -s -o /dev/null -w '%{http_code} ' -X PUT -H 'Content-Type: application/json' \
            --data-binary "@$work/$name.json" "$url/services/extract-content/from:file"
    done
done
end=$(date +%s.%N)
echo
echo "RSS after 20 pages: $(awk '/VmRSS/ { printf "%.0f MiB", $2 / 1024 }' /proc/$pid/status)," \
    "peak $(awk '/VmHWM/ { printf "%.0f MiB", $2 / 1024 }' /proc/$pid/status)," \
    "$(echo "$end - $start" | bc) s"
