#!/bin/sh
# Pictures of halvik for docs/screens, taken as a user works: the program runs in a copy of
# the build's program folder under Xvfb, xdotool clicks the start menu and types an
# operating point into each screen, and ImageMagick's import captures the window.
#   screw/screens/tools/take_screenshots.sh <build dir> <output dir>
set -eu
build=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shoot() {  # language kind-button evaporating-temperature file
    lang=$1 button=$2 te=$3 file=$4
    folder="$work/$lang-$button"
    cp -r "$build/bin" "$folder"
    rm -f "$folder/classes.reg"
    for lib in OviVelmicus150.so Ovirilous160.so EngUtil.so; do
        "$build/tools/verko_regserver" "$folder/$lib" >/dev/null
    done
    printf 'Ejpn_%s_Pjpn_Uvrk_Lfac\r\nVERKO Halvik\r\n' "$lang" >"$folder/dataenv.dat"
    printf 'Noto Sans CJK JP\r\n9\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n0\r\n' >"$folder/datafont.dat"
    xvfb-run -a -s "-screen 0 1280x1024x24" sh -c "
        cd '$folder' && ./halvik 2>/dev/null &
        sleep 2
        start=\$(xdotool search --onlyvisible --name . | head -1)
        eval \$(xdotool getwindowgeometry --shell \$start)
        if [ '$button' = start ]; then
            import -window \$start '$out/$file'
            exit 0
        fi
        # The picture buttons: 720/1140/1920 twips from the top, 720 from the left.
        case '$button' in 0) y=360;; 1) y=1140;; 2) y=1920;; esac
        xdotool mousemove \$((X + 48 + 26)) \$((Y + y / 15 + 21)) click 1
        sleep 2.5
        screen=\$(xdotool search --onlyvisible --name . | tail -1)
        eval \$(xdotool getwindowgeometry --shell \$screen)
        # The evaporating temperature box sits on the suction level of the diagram.
        case '$button' in 0) bx=2460; by=3480; client=390;; *) bx=2280; by=3720; client=404;; esac
        bar=\$((HEIGHT - client))
        xdotool mousemove \$((X + bx / 15 + 25)) \$((Y + bar + by / 15 + 11)) click 1
        sleep 0.3
        xdotool key ctrl+a
        xdotool type -- '$te'
        xdotool key Return
        sleep 1.5
        import -window \$screen '$out/$file'
    "
}

for lang in Wjpn Wusa; do
    suffix=ja
    [ "$lang" = Wusa ] && suffix=en
    shoot $lang start 0 "halvik_frmStart_$suffix.png"
    shoot $lang 0 -10 "halvik_frmSing_$suffix.png"
    shoot $lang 1 -35 "halvik_frmComp1_$suffix.png"
    shoot $lang 2 -35 "halvik_frmComp2_$suffix.png"
done
