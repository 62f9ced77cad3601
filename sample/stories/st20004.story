story st20004
code 20004
chapter 2
stage 20004

bg park
face smile
누보: 비가 그치고 무지개가 떴어. 무대 뒤가 반짝반짝해!
누보: 무지개 아래에서 뭘 할까?
* 무지개 끝까지 달리기 -> run
* 무지개 노래 부르기 -> sing

= run
face shock
누보: 헉헉... 무지개는 달릴수록 멀어지잖아! 그냥 노래할래!
-> end

= sing
face laugh
누보: 빨주노초파남보~ 음이 일곱 개라 딱이야!

= end
face smile
누보: 다음 무대가 마지막이야. 두근두근!
