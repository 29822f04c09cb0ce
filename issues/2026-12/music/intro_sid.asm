; The intro tune: a three-voice SID routine and its music, assembled into a
; PSID file. Voice 1 plays a sawtooth bass through the low-pass filter, whose
; cutoff opens at each bass note and closes over it, by a section's own
; amounts, within the range where a 6581's filter is heard on a bass; voice 2
; the drums (kick, snare and hat from the noise and pulse waves, a table of
; waveform and pitch per frame) between arpeggiated chords; voice 3 the lead
; with vibrato. The pulse waves sweep their width up and down. A note is
; started after a hard restart: the frame before it the gate goes off and the
; envelope is set to its fastest, so its attack starts from silence; before a
; rest there is none, so the lead's long release rings on through it, nor on
; the bass while the lead rests, so one voice always sounds. The master
; volume is written once, at the start. Song 3 (sub-tune 2) is the whole
; piece: a verse, a chorus, a break of long filtered bass notes and chords
; with no drums, the verse and chorus again, 77 s before it loops; the other
; songs are parts of it. The play routine is called 50 times a second; one
; row of the music is R frames.
;
; Pattern bytes: $00..$5F a note (C-0 = 0) and its length in frames; REST and
; a length; $70+n instrument n; $80+n chord n for the arpeggio (0 = none);
; $A0+n the bass's filter n (ftop, fbot, fstep, fstepf); END ends the pattern.
; Order lists hold pattern number and transposition pairs and end with LOOP,
; which starts the list again.

SID     = $d400
R       = 6
REST    = $60
END     = $ff
LOOP    = $ff
zp      = $fe

        * = $0e50 - 126
; ---- the PSID header (big-endian), then the load address of the data -------
        !text "PSID"
        !be16 2, $007c, 0, $0fb8, $0fc5, 4, 3
        !be32 0
.name   !text "Green Band Overture"
        !fill 32 - (* - .name), 0
.auth   !text "Vortella Music Crew"
        !fill 32 - (* - .auth), 0
.rel    !text "2026 Vortella"
        !fill 32 - (* - .rel), 0
        !be16 0
        !byte 0, 0
        !be16 0
        !word $0e50

; ---- tables -----------------------------------------------------------------
freqlo  !byte $16,$27,$39,$4b,$5f,$74,$8a,$a1,$ba,$d4,$f0,$0e,$2d,$4e,$71,$96,$be,$e7,$14,$42,$74,$a9,$e0,$1b,$5a,$9c,$e2,$2d,$7b,$cf,$27,$85,$e8,$51,$c1,$37,$b4,$38,$c4,$59,$f7,$9d,$4e,$0a,$d0,$a2,$81,$6d
        !byte $67,$70,$89,$b2,$ed,$3b,$9c,$13,$a0,$45,$02,$da,$ce,$e0,$11,$64,$da,$76,$39,$26,$40,$89,$04,$b4,$9c,$c0,$23,$c8,$b4,$eb,$72,$4c,$80,$12,$08,$68,$39,$80,$45,$90,$68,$d6,$e3,$99,$00,$24,$10,$ff
freqhi  !byte $01,$01,$01,$01,$01,$01,$01,$01,$01,$01,$01,$02,$02,$02,$02,$02,$02,$02,$03,$03,$03,$03,$03,$04,$04,$04,$04,$05,$05,$05,$06,$06,$06,$07,$07,$08,$08,$09,$09,$0a,$0a,$0b,$0c,$0d,$0d,$0e,$0f,$10
        !byte $11,$12,$13,$14,$15,$17,$18,$1a,$1b,$1d,$1f,$20,$22,$24,$27,$29,$2b,$2e,$31,$34,$37,$3a,$3e,$41,$45,$49,$4e,$52,$57,$5c,$62,$68,$6e,$75,$7c,$83,$8b,$93,$9c,$a5,$af,$b9,$c4,$d0,$dd,$ea,$f8,$ff

; instruments: 0 bass, 1 chords, 2 lead, 3 kick, 4 snare, 5 hat
iwave   !byte $21, $41, $41, $41, $81, $81
iad     !byte $08, $08, $2a, $08, $0a, $04
isr     !byte $e6, $b4, $da, $00, $00, $00
ipw     !byte $08, $04, $04, $08, $08, $08
ipws    !byte $00, $30, $10, $00, $00, $00
ivib    !byte $00, $00, $01, $00, $00, $00
idrum   !byte 0, 0, 0, dKick - drumtab, dSnare - drumtab, dHat - drumtab
; drums: a waveform (gate included) and a note per frame, 0 ends (at most
; four frames, so a drum of one row is over before its hard restart)
drumtab !byte 0, 0
dKick   !byte $81, 52, $41, 30, $41, 24, $41, 18, 0
dSnare  !byte $41, 44, $81, 84, $81, 80, $80, 76, 0
dHat    !byte $81, 94, $80, 94, 0
; chords: the two upper notes of the arpeggio above the root
ch1     !byte 0, 3, 4
ch2     !byte 0, 7, 7
voff    !byte 0, 7, 14
; the bass's filters, for verse, chorus and break: the cutoff's high byte at
; a note's start (ftop), the lowest it closes to (fbot) and how far it closes
; a frame (fstep, high byte, and fstepf, in 256ths of it); the 6581 changes
; a bass's tone from about $04 to $40
ftop    !byte $2c, $40, $30
fbot    !byte $0c, $12, $08
fstep   !byte $01, $02, $00
fstepf  !byte $80, $00, $50

        !fill $0fb8 - *, $ea
        jmp init
        !fill $0fc5 - *, $ea
        jmp play

; ---- init: A holds the 0-based song -----------------------------------------
init    sta tmp
        asl
        clc
        adc tmp
        tay                     ; song * 3
        lda #0
        ldx #$18
-       sta SID,x
        dex
        bpl -
        lda #$71                ; resonance 7, voice 1 through the filter
        sta SID+$17
        lda #$1f                ; low-pass, the master volume full: written once
        sta SID+$18
        lda #0
        sta filt
        ldx #0
.iv     lda songlo,y
        sta ordlo,x
        lda songhi,y
        sta ordhi,x
        lda #0
        sta ordpos,x
        sta chord,x
        sta inst,x
        sta note,x
        sta wave,x
        sta pwdir,x
        sta resting,x
        sta pwlo,x
        lda #3
        sta pwhi,x
        lda #1
        sta dur,x               ; the first play call reads at once
        iny
        inx
        cpx #3
        bne .iv
        ldx #0
-       jsr nextpat
        inx
        cpx #3
        bne -
        rts

; ---- play: once per frame ---------------------------------------------------
play    ldx #0
-       jsr voice
        inx
        cpx #3
        bne -
        ; the cutoff closes from the bass note's start down to its filter's floor
        ldy filt
        lda fcutlo
        sec
        sbc fstepf,y
        sta fcutlo
        lda fcut
        sbc fstep,y
        bcc ++                  ; (under zero: the floor)
        cmp fbot,y
        bcs +
++
        lda #0
        sta fcutlo
        lda fbot,y
+       sta fcut
        sta SID+$16
        lda fcutlo
        lsr
        lsr
        lsr
        lsr
        lsr
        sta SID+$15
        rts

; the next pattern of voice X from its order list
nextpat lda ordlo,x
        sta zp
        lda ordhi,x
        sta zp+1
.again  ldy ordpos,x
        lda (zp),y
        cmp #LOOP
        bne .ok
        lda #0                  ; the pulse sweep starts again with the song
        sta ordpos,x
        sta pwlo,x
        sta pwdir,x
        lda #3
        sta pwhi,x
        bne .again
.ok     sta tmp
        iny
        lda (zp),y
        sta transp,x
        iny
        tya
        sta ordpos,x
        ldy tmp
        lda patlo,y
        sta plo,x
        lda pathi,y
        sta phi,x
        rts

voice   lda voff,x
        sta ro
        dec dur,x
        bne .run
        jsr events
        jmp .fx
.run    lda dur,x
        cmp #1                  ; a hard restart the frame before the next note:
        bne .fx                 ; the gate off, the envelope at its fastest (none
        lda resting,x           ; after a rest or before one: the note rings out
        bne .fx                 ; through it, and the next starts from its release;
        cpx #0                  ; none on the bass while the lead rests, so one
        bne +                   ; voice always sounds)
        lda resting+2
        bne .fx
+       lda plo,x
        sta zp
        lda phi,x
        sta zp+1
        ldy #0
        lda (zp),y
        cmp #REST
        beq .fx
        ldy ro
        lda wave,x
        and #$fe
        sta SID+4,y
        lda #0
        sta SID+5,y
        sta SID+6,y
.fx     jmp effects

; reads the events up to the next note or rest of voice X
events  lda plo,x
        sta zp
        lda phi,x
        sta zp+1
        ldy #0
.next   lda (zp),y
        iny
        cmp #END
        bne .notend
        jsr nextpat
        lda plo,x
        sta zp
        lda phi,x
        sta zp+1
        ldy #0
        beq .next
.notend cmp #$a0
        bcc .chord
        and #$0f
        sta filt
        jmp .next
.chord  cmp #$80
        bcc .low
        and #$0f
        sta chord,x
        jmp .next
.low    cmp #$70
        bcc .nr
        and #$0f
        sta inst,x
        jmp .next
.nr     sta tmp
        lda (zp),y
        iny
        sta dur,x
        tya                     ; step past what was read
        clc
        adc plo,x
        sta plo,x
        bcc +
        inc phi,x
+       lda tmp
        cmp #REST
        beq .rest
        clc
        adc transp,x
        sta note,x
        jmp start
.rest   lda #1
        sta resting,x
        ldy ro
        lda wave,x
        and #$fe
        sta SID+4,y
        rts

; a new note on voice X: its instrument's sound, gate on
start   lda #0
        sta resting,x
        ldy inst,x
        lda iwave,y
        sta wave,x
        lda ipws,y              ; a swept pulse goes on from where it was
        bne +
        lda ipw,y
        sta pwhi,x
        lda #0
        sta pwlo,x
+       lda idrum,y
        sta dpos,x
        lda iad,y
        sta tad
        lda isr,y
        sta tsr
        cpx #0                  ; the bass opens its filter
        bne +
        ldy filt
        lda ftop,y
        sta fcut
        lda #0
        sta fcutlo
+       lda #0
        sta arpph,x
        sta viblo,x
        sta vibhi,x
        lda #$f4                ; the vibrato waits 12 frames
        sta vibph,x
        ldy ro
        lda #0
        sta SID+4,y             ; a clean restart of the envelope
        lda tad
        sta SID+5,y
        lda tsr
        sta SID+6,y
        lda wave,x
        ora #1
        sta SID+4,y
        rts

; per frame: a drum's table, or arpeggio, vibrato, pulse sweep
effects ldy inst,x
        lda idrum,y
        beq .tone
        ldy dpos,x
        lda drumtab,y
        bne .dstep
        ldy ro                  ; the table is done: the gate off
        lda wave,x
        and #$fe
        sta wave,x
        sta SID+4,y
        rts
.dstep  sta wave,x
        ldy ro
        sta SID+4,y
        ldy dpos,x
        lda drumtab+1,y
        sta tnote
        iny
        iny
        tya
        sta dpos,x
        jmp .freq
.tone   ldy chord,x
        beq .noarp
        lda arpph,x
        beq .a0
        cmp #1
        beq .a1
        lda ch2,y
        jmp .aadd
.a1     lda ch1,y
.aadd   clc
        adc note,x
        jmp .aset
.a0     lda note,x
.aset   sta tnote
        inc arpph,x
        lda arpph,x
        cmp #3
        bne .freq
        lda #0
        sta arpph,x
        beq .freq
.noarp  lda note,x
        sta tnote
.freq   ldy tnote
        lda freqlo,y
        sta flo
        lda freqhi,y
        sta fhi
        ldy inst,x
        lda ivib,y
        beq .setf
        lda vibph,x
        cmp #$f0
        bcc .vib
        inc vibph,x
        jmp .setf
.vib    lda fhi
        lsr
        lsr
        sta amt
        lda vibph,x
        and #15
        cmp #4
        bcc .vadd
        cmp #12
        bcs .vadd
        lda viblo,x
        sec
        sbc amt
        sta viblo,x
        lda vibhi,x
        sbc #0
        sta vibhi,x
        jmp .vdone
.vadd   lda viblo,x
        clc
        adc amt
        sta viblo,x
        lda vibhi,x
        adc #0
        sta vibhi,x
.vdone  inc vibph,x
        lda flo
        clc
        adc viblo,x
        sta flo
        lda fhi
        adc vibhi,x
        sta fhi
.setf   ldy ro
        lda flo
        sta SID+0,y
        lda fhi
        sta SID+1,y
        ldy inst,x
        lda ipws,y
        beq .pw
        sta amt
        lda pwdir,x             ; up to $900 (56 %), down to $300 (19 %), up again:
        bne .pwdown             ; the lead's round of 192 frames fits its patterns
        lda pwlo,x
        clc
        adc amt
        sta pwlo,x
        lda pwhi,x
        adc #0
        sta pwhi,x
        cmp #$09
        bcc .pw
        lda #$09
        ldy #1
        bne .pwturn
.pwdown lda pwlo,x
        sec
        sbc amt
        sta pwlo,x
        lda pwhi,x
        sbc #0
        sta pwhi,x
        cmp #$03
        bcc +
        bne .pw
        lda pwlo,x
        bne .pw
+       lda #$03
        ldy #0
.pwturn sta pwhi,x
        lda #0
        sta pwlo,x
        tya
        sta pwdir,x
.pw     ldy ro
        lda pwlo,x
        sta SID+2,y
        lda pwhi,x
        sta SID+3,y
        rts

; ---- state ------------------------------------------------------------------
tmp     !byte 0
ro      !byte 0
tad     !byte 0
tsr     !byte 0
tnote   !byte 0
flo     !byte 0
fhi     !byte 0
amt     !byte 0
ordlo   !byte 0, 0, 0
ordhi   !byte 0, 0, 0
ordpos  !byte 0, 0, 0
plo     !byte 0, 0, 0
phi     !byte 0, 0, 0
transp  !byte 0, 0, 0
dur     !byte 0, 0, 0
note    !byte 0, 0, 0
inst    !byte 0, 0, 0
chord   !byte 0, 0, 0
wave    !byte 0, 0, 0
pwlo    !byte 0, 0, 0
pwhi    !byte 0, 0, 0
arpph   !byte 0, 0, 0
vibph   !byte 0, 0, 0
viblo   !byte 0, 0, 0
vibhi   !byte 0, 0, 0
dpos    !byte 0, 0, 0
pwdir   !byte 0, 0, 0
resting !byte 0, 0, 0
filt    !byte 0
fcut    !byte 0
fcutlo  !byte 0

; ---- the music (D minor) ------------------------------------------------------
; songs: the order lists of voices 1, 2, 3
songlo  !byte <bassB2, <beatB2, <leadB2,  <bassA2, <beatA2, <restO
        !byte <bassS, <beatS, <leadS,  <bassS, <restO, <leadS
songhi  !byte >bassB2, >beatB2, >leadB2,  >bassA2, >beatA2, >restO
        !byte >bassS, >beatS, >leadS,  >bassS, >restO, >leadS

patlo   !byte <pBass, <pMinor, <pMajor, <pLeadA, <pLeadB, <pRest, <pBeatMin, <pBeatMaj
        !byte <pFill, <pBassLong, <pLeadC, <pFiltA, <pFiltB, <pFiltC
pathi   !byte >pBass, >pMinor, >pMajor, >pLeadA, >pLeadB, >pRest, >pBeatMin, >pBeatMaj
        !byte >pFill, >pBassLong, >pLeadC, >pFiltA, >pFiltB, >pFiltC
BASS = 0
MIN  = 1
MAJ  = 2
LEADA = 3
LEADB = 4
SILENT = 5
BEATMIN = 6
BEATMAJ = 7
FILL = 8
LONG = 9
LEADC = 10
FILTA = 11
FILTB = 12
FILTC = 13

; verse Dm Bb C A Dm Bb Gm A | chorus F C Dm Bb Gm C A A |
; break Bb Bb Gm Gm Dm Dm A A | verse | chorus
bassS   !byte FILTA, 0
        !byte BASS, 2, BASS, -2 & $ff, BASS, 0, BASS, -3 & $ff
        !byte BASS, 2, BASS, -2 & $ff, BASS, -5 & $ff, BASS, -3 & $ff
        !byte FILTB, 0
        !byte BASS, 5, BASS, 0, BASS, 2, BASS, -2 & $ff
        !byte BASS, -5 & $ff, BASS, 0, BASS, -3 & $ff, BASS, -3 & $ff
        !byte FILTC, 0
        !byte LONG, -2 & $ff, LONG, -2 & $ff, LONG, -5 & $ff, LONG, -5 & $ff
        !byte LONG, 2, LONG, 2, LONG, -3 & $ff, LONG, -3 & $ff
bassA2  !byte FILTA, 0
        !byte BASS, 2, BASS, -2 & $ff, BASS, 0, BASS, -3 & $ff
        !byte BASS, 2, BASS, -2 & $ff, BASS, -5 & $ff, BASS, -3 & $ff
bassB2  !byte FILTB, 0
        !byte BASS, 5, BASS, 0, BASS, 2, BASS, -2 & $ff
        !byte BASS, -5 & $ff, BASS, 0, BASS, -3 & $ff, BASS, -3 & $ff
        !byte LOOP
beatS   !byte BEATMIN, 2, BEATMAJ, -2 & $ff, BEATMAJ, 0, BEATMAJ, -3 & $ff
        !byte BEATMIN, 2, BEATMAJ, -2 & $ff, BEATMIN, -5 & $ff, FILL, 0
        !byte BEATMAJ, 5, BEATMAJ, 0, BEATMIN, 2, BEATMAJ, -2 & $ff
        !byte BEATMIN, -5 & $ff, BEATMAJ, 0, BEATMAJ, -3 & $ff, FILL, 0
        !byte MAJ, -2 & $ff, MAJ, -2 & $ff, MIN, -5 & $ff, MIN, -5 & $ff
        !byte MIN, 2, MIN, 2, MAJ, -3 & $ff, FILL, 0
beatA2  !byte BEATMIN, 2, BEATMAJ, -2 & $ff, BEATMAJ, 0, BEATMAJ, -3 & $ff
        !byte BEATMIN, 2, BEATMAJ, -2 & $ff, BEATMIN, -5 & $ff, FILL, 0
beatB2  !byte BEATMAJ, 5, BEATMAJ, 0, BEATMIN, 2, BEATMAJ, -2 & $ff
        !byte BEATMIN, -5 & $ff, BEATMAJ, 0, BEATMAJ, -3 & $ff, FILL, 0
        !byte LOOP
leadS   !byte LEADA, 0, LEADB, 0, LEADC, 0, LEADA, 0
leadB2  !byte LEADB, 0, LOOP
restO   !byte SILENT, 0, LOOP

; the bass's filter of a section: a pattern of no length
pFiltA  !byte $a0, END
pFiltB  !byte $a1, END
pFiltC  !byte $a2, END

; one bar of bass on C-3, transposed to each chord's root
pBass   !byte $70
        !byte 36, R*2, 36, R*2, 48, R*2, 36, R*2, 36, R*2, 48, R*2, 36, R*2, 43, R*2
        !byte END
; the break's bass: one note a bar, the filter sweeping through it
pBassLong !byte $70
        !byte 36, R*12, 43, R*4
        !byte END
; one bar of a chord on C-4, struck on the beats
pMinor  !byte $71, $81
        !byte 48, R*4, 48, R*4, 48, R*6, 48, R*2
        !byte END
pMajor  !byte $71, $82
        !byte 48, R*4, 48, R*4, 48, R*6, 48, R*2
        !byte END
; one bar of drums between the chord's strokes: kick, snare, a double kick, a hat
pBeatMin !byte $81
        !byte $73, 48, R*2, $71, 48, R*2, $74, 48, R*2, $71, 48, R*2
        !byte $73, 48, R, $73, 48, R, $71, 48, R*2, $74, 48, R*2, $71, 48, R, $75, 48, R
        !byte END
pBeatMaj !byte $82
        !byte $73, 48, R*2, $71, 48, R*2, $74, 48, R*2, $71, 48, R*2
        !byte $73, 48, R, $73, 48, R, $71, 48, R*2, $74, 48, R*2, $71, 48, R, $75, 48, R
        !byte END
; the bar before a new section: a snare roll
pFill   !byte $73, 48, R*2, $74, 48, R*2, $74, 48, R*2, $74, 48, R*2
        !byte $74, 48, R, $74, 48, R, $74, 48, R, $74, 48, R, $73, 48, R*2, $74, 48, R, $74, 48, R
        !byte END
pRest   !byte REST, R*16, END
pLeadA  !byte $72
        !byte 57, R*4, 62, R*4, 65, R*6, 64, R*2, 62, R*6, 60, R*2
        !byte 58, R*4, 62, R*4, 64, R*4, 67, R*4, 72, R*6, 70, R*2
        !byte 69, R*12, REST, R*4, 57, R*4, 62, R*4, 65, R*6, 67, R*2
        !byte 65, R*4, 62, R*4, 58, R*8, 55, R*4, 58, R*4, 62, R*4
        !byte 67, R*4, 64, R*8, 61, R*4, 57, R*4
        !byte END
pLeadB  !byte $72
        !byte 72, R*6, 69, R*2, 65, R*4, 69, R*4, 67, R*6, 64, R*2
        !byte 60, R*8, 62, R*4, 65, R*4, 69, R*4, 74, R*4, 74, R*8
        !byte 72, R*4, 70, R*4, 70, R*6, 69, R*2, 67, R*4, 62, R*4
        !byte 64, R*4, 67, R*4, 72, R*4, 70, R*4, 69, R*8, 67, R*4
        !byte 64, R*4, 61, R*8, 64, R*4, REST, R*4
        !byte END

; the break: long notes over the open filter
pLeadC  !byte $72
        !byte 62, R*16, 65, R*8, 69, R*8, 67, R*16, 70, R*16
        !byte 69, R*12, REST, R*4, 65, R*8, 62, R*8, 64, R*16, 61, R*12, REST, R*4
        !byte END

        !fill $2600 - *, 0
